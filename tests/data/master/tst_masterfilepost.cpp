/*
 * These tests run master-file saves against each store dialect and break one half of a save,
 * checking that a record and its MAS_DATE_UPDATE stamp are kept or lost together. Each slot opens
 * a fresh TestStore and builds a MasterFile over the region master, with every right granted and a
 * ScriptedMessages sink. It then reads the database directly through scalar to see what was really
 * written.
 */
#include "core/ScriptedMessages.h"
#include "data/DatabaseConnection.h"
#include "data/master/MasterFile.h"
#include "masters/store/StoreMasters.h"
#include "support/TestStore.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Runs one statement and returns the first column of its first row, or an invalid QVariant when
// the statement fails or gives no row.
QVariant scalar(QSqlDatabase db, const QString &sql) {
    QSqlQuery query(db);
    return query.exec(sql) && query.next() ? query.value(0) : QVariant();
}

} // namespace

// A master record and its change stamp are saved together or not at all, and a failure is told
// in the engine's words.
class TestMasterFilePost : public QObject {
    Q_OBJECT

private slots:
    void failedStampKeepsTheRecordUnsaved_data() { TestStore::addDialectRows(); }
    void failedStampKeepsTheRecordUnsaved() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        ScriptedMessages messages;
        MasterFile file(StoreMasters::region(),
                        {QStringLiteral("ADMIN"), [](const QString &) { return true; }, &messages,
                         store.settings()});
        QVERIFY(file.open());
        QSqlDatabase db = file.connection().database();
        // Dropping the stamp table makes the stamp write of the next post fail, which is the case
        // under test.
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("DROP TABLE MAS_DATE_UPDATE")));

        Table &table = file.table();
        QVERIFY(table.insert());
        table.setValue("M_CODE", "NORTH");
        // The failed post must leave the table in Insert with its values. A count of zero
        // MAS_REGION rows shows the record write was not kept either.
        QVERIFY(!table.post());
        QCOMPARE(table.state(), Table::State::Insert);
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM MAS_REGION")).toInt(), 0);
        QCOMPARE(messages.entries().size(), 1);
        // The message must carry the engine's own error text, which names the missing table; the
        // check ignores case because engines may report the name in either case.
        QVERIFY2(messages.texts().first().contains(QStringLiteral("mas_date_update"),
                                                   Qt::CaseInsensitive),
                 qPrintable(messages.texts().first()));
    }

    void recordGoneElsewhereIsNotStamped_data() { TestStore::addDialectRows(); }
    void recordGoneElsewhereIsNotStamped() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        ScriptedMessages messages;
        MasterFile file(StoreMasters::region(),
                        {QStringLiteral("ADMIN"), [](const QString &) { return true; }, &messages,
                         store.settings()});
        QVERIFY(file.open());
        Table &table = file.table();
        QVERIFY(table.insert());
        table.setValue("M_CODE", "NORTH");
        QVERIFY(table.post());
        QSqlDatabase db = file.connection().database();
        const QString stampQuery =
            QStringLiteral("SELECT M_UPDATE FROM MAS_DATE_UPDATE WHERE M_FILE = 'REGION'");
        // The stamp is cleared after the first save, so any non-null value later would show that a
        // second stamp was written.
        QVERIFY(QSqlQuery(db).exec(
            QStringLiteral("UPDATE MAS_DATE_UPDATE SET M_UPDATE = NULL WHERE M_FILE = 'REGION'")));

        QVERIFY(table.edit());
        table.setValue("M_DESC", "Northern");
        // A second connection under its own name deletes the row outside this table, as another
        // user would.
        DatabaseConnection other(QStringLiteral("CoOtherRegionDB"), DatabaseAlias::QuorSys,
                                 store.settings());
        QVERIFY(QSqlQuery(other.database()).exec(QStringLiteral("DELETE FROM MAS_REGION")));
        // The edit finds no row to update, so the post fails. The table stays in Edit, exactly one
        // fixed message is shown, and the stamp stays null.
        QVERIFY(!table.post());
        QCOMPARE(table.state(), Table::State::Edit);
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Record changed or deleted by another user.")});
        QVERIFY(scalar(db, stampQuery).isNull());
    }
};

QTEST_GUILESS_MAIN(TestMasterFilePost)
#include "tst_masterfilepost.moc"
