/*
 * Checks LockerSetup bound to a MasterFile for the store "S1". A locker of store S2, inserted
 * before the file opens, is not listed. A new locker is filed under S1 with its start values and
 * timestamps on post. A code already used by any store is refused with a message, and the record
 * stays open for correction.
 */
#include "columns/POS_LOCKER.h"
#include "core/ScriptedMessages.h"
#include "data/DatabaseConnection.h"
#include "masters/terminal/LockerSetup.h"
#include "support/TestStore.h"

#include <QSqlQuery>
#include <QTest>

// The lockers of this installation's store: filed under the store, dated, started free, and
// never two of one code.
class TestLockerSetup : public QObject {
    Q_OBJECT

private slots:
    void lockersOfTheStore_data() { TestStore::addDialectRows(); }
    void lockersOfTheStore() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        ScriptedMessages messages;
        MasterFile file(LockerSetup::definition(),
                        {QStringLiteral("ADMIN"), [](const QString &) { return true; }, &messages,
                         store.settings()});
        // Created before the file opens, so the S1 restriction is in place when the table first
        // loads.
        LockerSetup rules(file, QStringLiteral("S1"));
        QSqlQuery setUp(file.connection().database());
        QVERIFY(setUp.exec("INSERT INTO POS_LOCKER (M_LOCKER, M_STORE) VALUES ('L9', 'S2')"));
        QVERIFY(file.open());
        Table &lockers = file.table();
        QCOMPARE(lockers.recordCount(), 0); // another store's

        QVERIFY(lockers.insert());
        lockers.setValue(POS_LOCKER::M_LOCKER, "L1");
        QVERIFY(lockers.post());
        QCOMPARE(lockers.text(POS_LOCKER::M_STORE), QStringLiteral("S1"));
        QCOMPARE(lockers.text(POS_LOCKER::M_CTRNO), QStringLiteral("0"));
        // Counter number 0, transaction number -1, not in use ("F") and a count of 0 are the start
        // values after the post.
        QCOMPARE(lockers.value(POS_LOCKER::M_TRANSNO).toInt(), -1);
        QCOMPARE(lockers.text(POS_LOCKER::M_INUSE), QStringLiteral("F"));
        QCOMPARE(lockers.value(POS_LOCKER::M_COUNT).toInt(), 0);
        QVERIFY(lockers.value(POS_LOCKER::M_CREATE).toDateTime().isValid());
        QVERIFY(lockers.value(POS_LOCKER::M_UPDATE).toDateTime().isValid());

        // Its own code is no duplicate; a code in use anywhere is.
        QVERIFY(lockers.edit());
        // Editing and re-posting L1 raises no duplicate message, so a locker isn't counted against
        // itself.
        lockers.setValue(POS_LOCKER::M_REMARK, "By the door");
        QVERIFY(lockers.post());
        QVERIFY(messages.entries().isEmpty());
        QVERIFY(lockers.insert());
        lockers.setValue(POS_LOCKER::M_LOCKER, "L9");
        // L9 belongs to S2 and is not listed here, yet it is refused, so the duplicate check
        // covers every store.
        QVERIFY(!lockers.post());
        QCOMPARE(messages.entries().last().text, LockerSetup::duplicateText("L9"));
        QCOMPARE(messages.entries().last().text,
                 QStringLiteral("Locker Duplicate Found!\n\r\n\rLocker L9"));
        // The refused post leaves the record still being edited rather than cancelled.
        QVERIFY(lockers.isEditing());
    }
};

QTEST_MAIN(TestLockerSetup)
#include "tst_lockersetup.moc"
