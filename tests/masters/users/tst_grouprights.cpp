/*
 * Checks that GroupRights refuses to save a group's rights when another connection has saved that
 * group since this one last read it. Two connections to one store each read SALES, and the second
 * saves first. The first's save then fails with the "changed or deleted" text, and the stored rows
 * stay as the second wrote them. After a fresh read the first may save, and a second save straight
 * after its own needs no read in between.
 */
#include "data/DatabaseConnection.h"
#include "data/table/Table.h"
#include "masters/users/GroupRights.h"
#include "support/TestStore.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Wraps the codes in one page named MO, each right described as "Right " plus its code, which is
// the shape save takes.
QList<HeldRights> held(const QStringList &codes) {
    HeldRights page{QStringLiteral("MO"), {}};
    for (const QString &code : codes)
        page.rights.append({code, QStringLiteral("Right ") + code});
    return {page};
}

// Reads the codes stored for SALES straight from the access table, past GroupRights, so the
// comparison sees only what was really written.
QSet<QString> stored(QSqlDatabase db) {
    QSet<QString> codes;
    QSqlQuery query(db);
    query.exec(QStringLiteral("SELECT M_ACCESS FROM MAS_USERGROUPACCESS WHERE M_CODE = 'SALES'"));
    while (query.next())
        codes.insert(query.value(0).toString());
    return codes;
}

} // namespace

// Two administrators edit one group's rights on two workstations: the later save never writes
// over the earlier one unseen.
class TestGroupRights : public QObject {
    Q_OBJECT

private slots:
    void laterSaveOfTheSameGroupIsRefused_data() { TestStore::addDialectRows(); }
    void laterSaveOfTheSameGroupIsRefused() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection a(QStringLiteral("CoRightsA"), DatabaseAlias::QuorSys, store.settings());
        DatabaseConnection b(QStringLiteral("CoRightsB"), DatabaseAlias::QuorSys, store.settings());
        QSqlQuery query(a.database());
        QVERIFY(query.exec(QStringLiteral("INSERT INTO MAS_USERGROUP (M_CODE, M_DESC) VALUES "
                                          "('SALES', 'Sales floor')")));
        QVERIFY(query.exec(QStringLiteral("INSERT INTO MAS_USERGROUPACCESS (M_CODE, M_ACCESS) "
                                          "VALUES ('SALES', 'STOCKX')")));
        GroupRights first(a.database()), second(b.database());
        QSet<QString> codes;
        QVERIFY(first.read(QStringLiteral("SALES"), &codes));
        QVERIFY(second.read(QStringLiteral("SALES"), &codes));

        // The later reader saves first and must succeed; if it does not, its lastErrorText becomes
        // the failure message.
        QVERIFY2(second.save(QStringLiteral("SALES"), held({"STOCKX", "CHGMAS"})),
                 qPrintable(second.lastErrorText()));
        QVERIFY(!first.save(QStringLiteral("SALES"), held({"STOCKX", "DELMAS"})));
        QCOMPARE(first.lastErrorText(),
                 QStringLiteral("Record changed or deleted by another user."));
        // Read through connection a: CHGMAS from b's save is there and DELMAS from the refused
        // save never got in.
        QCOMPARE(stored(a.database()), (QSet<QString>{"STOCKX", "CHGMAS"}));

        // Read again, the same change goes in; and a save after one's own save needs no read.
        QVERIFY(first.read(QStringLiteral("SALES"), &codes));
        QVERIFY(first.save(QStringLiteral("SALES"), held({"STOCKX", "DELMAS"})));
        QVERIFY(first.save(QStringLiteral("SALES"), held({"DELMAS"})));
        // Read through b, so the final state is what the other workstation's connection sees as
        // well.
        QCOMPARE(stored(b.database()), QSet<QString>{"DELMAS"});
    }
};

QTEST_GUILESS_MAIN(TestGroupRights)
#include "tst_grouprights.moc"
