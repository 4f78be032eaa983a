/*
 * Checks TerminalRules, which keeps a terminals file under the current record of a stores
 * MasterFile. Stores S1 and S2 and one terminal T9 of S2 are written first. The stores file is
 * then opened, followed by the rules. The test checks a new terminal's defaults, the required type
 * with its callback, the refusal to delete a connected terminal, and that moving to another store
 * lists that store's terminals.
 */
#include "columns/MAS_WORKSTATION.h"
#include "core/ScriptedMessages.h"
#include "data/DatabaseConnection.h"
#include "data/master/TypeCheck.h"
#include "masters/terminal/TerminalMasters.h"
#include "masters/terminal/TerminalRules.h"
#include "support/TestStore.h"

#include <QSqlQuery>
#include <QTest>

// The terminals of a store: what a new one starts with, the required type, and no deleting a
// connected one.
class TestTerminalRules : public QObject {
    Q_OBJECT

private slots:
    void terminalsOfTheCurrentStore_data() { TestStore::addDialectRows(); }
    void terminalsOfTheCurrentStore() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        ScriptedMessages messages;
        MasterFile stores(TerminalMasters::stores(),
                          {QStringLiteral("ADMIN"), [](const QString &) { return true; }, &messages,
                           store.settings()});
        int typeWanted = 0;
        // The callback only counts its calls, which shows that a post refused for a missing type
        // asks for one exactly once.
        TerminalRules rules(stores, [&] { ++typeWanted; });
        QSqlQuery setUp(stores.connection().database());
        QVERIFY(setUp.exec("INSERT INTO MAS_STORE (M_CODE, M_DEFAULTPRICE) VALUES ('S1', 'P'), "
                           "('S2', 'P')"));
        QVERIFY(setUp.exec("INSERT INTO MAS_WORKSTATION (M_STORE, M_CODE, M_WSTYPE, M_CONNECT) "
                           "VALUES ('S2', 'T9', 'C', 'F')"));
        QVERIFY(stores.open());
        // Opened after the stores, so the terminals follow the first store, S1.
        QVERIFY(rules.open());
        // The stores file is read-only under these rules, even though every right is granted.
        QVERIFY(stores.isReadOnly());
        Table &terminals = rules.terminals().table();
        QCOMPARE(terminals.recordCount(), 0); // S1 has none

        QVERIFY(terminals.insert());
        QCOMPARE(terminals.text(MAS_WORKSTATION::M_STORE), QStringLiteral("S1"));
        QCOMPARE(terminals.text(MAS_WORKSTATION::M_WSTYPE), QStringLiteral("C"));
        QCOMPARE(terminals.text(MAS_WORKSTATION::M_CONNECT), QStringLiteral("F"));
        terminals.setValue(MAS_WORKSTATION::M_CODE, "T1");
        // Clears the type that the insert filled with "C", to reach the missing-type refusal.
        terminals.setValue(MAS_WORKSTATION::M_WSTYPE, QVariant());
        QVERIFY(!terminals.post());
        QCOMPARE(messages.entries().last().text,
                 QStringLiteral("Type Is Nil !\r\nPlease choice one of the selection."));
        QCOMPARE(typeWanted, 1);
        terminals.setValue(MAS_WORKSTATION::M_WSTYPE, "C");
        // "T" marks the terminal as connected, which blocks the delete below.
        terminals.setValue(MAS_WORKSTATION::M_CONNECT, "T");
        QVERIFY(terminals.post());

        // Connected: not deleted, whatever the rights.
        messages.answer(true);
        // The queued Yes answers any delete question, so the connected check alone refuses the
        // delete; the message is kConnectedTerminal.
        QVERIFY(!rules.terminals().deleteRecord());
        QCOMPARE(messages.entries().last().text, TerminalRules::kConnectedTerminal);
        QVERIFY(terminals.edit());
        terminals.setValue(MAS_WORKSTATION::M_CONNECT, "F");
        QVERIFY(terminals.post());
        messages.answer(true);
        // Once the terminal is disconnected and posted, the same delete goes through, and S1 has
        // no terminals again.
        QVERIFY(rules.terminals().deleteRecord());
        QCOMPARE(terminals.recordCount(), 0);

        // Moving to S2 makes the terminals list T9, the only terminal filed under S2.
        QVERIFY(stores.table().next());
        QCOMPARE(terminals.recordCount(), 1);
        QCOMPARE(terminals.text(MAS_WORKSTATION::M_CODE), QStringLiteral("T9"));
    }
};

QTEST_MAIN(TestTerminalRules)
#include "tst_terminalrules.moc"
