/*
 * Exercises the table catalogue and the installed schema. The tests cover the catalogue's parsed
 * definitions, that a second install finds nothing to create, that a Postgres reinstall restores
 * the change triggers, how classifyDbError sorts engine refusals, and rollback across tables in
 * different databases. They also cover the MAS_DATE_UPDATE stamp written by stampFile, together
 * with its activity log line, and the messages from checkDefaultStore. Most tests open a
 * DatabaseConnection under one alias on a fresh TestStore and read rows back with plain queries.
 * ScriptedMessages collects the messages that SqlRunner and the checks emit, so their kind and
 * text can be asserted.
 */
#include "core/ActivityLog.h"
#include "core/ScriptedMessages.h"
#include "data/ChangeStamp.h"
#include "data/DatabaseConnection.h"
#include "data/DbError.h"
#include "data/DefaultStore.h"
#include "data/SchemaInstaller.h"
#include "data/SqlRunner.h"
#include "data/TableCatalogue.h"
#include "support/TestStore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// The whole schema on a real store of each engine: tables in their databases, keys, required
// columns, change stamps and the classification of refusals.
class TestSchema : public QObject {
    Q_OBJECT

private:
    // The exec result is not checked; a failed query leaves no row, so the result is -1, which a
    // missing table can never confuse with an empty one's 0.
    static int rowCount(QSqlDatabase db, const QString &table) {
        QSqlQuery query(db);
        query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table);
        return query.next() ? query.value(0).toInt() : -1;
    }
    // Returns an invalid QDateTime when the query fails or no stamp exists for the file code.
    static QDateTime stampOf(QSqlDatabase db, const QString &file) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT M_UPDATE FROM MAS_DATE_UPDATE WHERE M_FILE = ?"));
        query.addBindValue(file);
        return query.exec() && query.next() ? query.value(0).toDateTime() : QDateTime();
    }

private slots:
    // Needs no store: it reads only the catalogue's definitions.
    void catalogueIsComplete() {
        const TableCatalogue &catalogue = TableCatalogue::instance();
        QVERIFY(catalogue.tables().size() >= 70);
        const TableDef *stock = catalogue.table(QStringLiteral("MAS_STOCK"));
        QVERIFY(stock);
        QCOMPARE(stock->alias, DatabaseAlias::QuorApp);
        // The key is compound, and the order of its columns is part of the definition.
        QCOMPARE(stock->primaryKey, (QStringList{"M_PLUCODE", "M_LINKCODE"}));
        QCOMPARE(stock->columns.first().name, QStringLiteral("M_PLUCODE"));
        QVERIFY(stock->columns.first().required);
        // Tables live in different databases according to their alias: QuorStk, QuorHis and
        // QuorTmp here, QuorApp for MAS_STOCK.
        QCOMPARE(catalogue.table(QStringLiteral("MAS_DATE_UPDATE"))->alias, DatabaseAlias::QuorStk);
        QCOMPARE(catalogue.table(QStringLiteral("MAS_STOCK_LOG"))->alias, DatabaseAlias::QuorHis);
        QCOMPARE(catalogue.table(QStringLiteral("TMP_OPEN_BALANCE"))->alias,
                 DatabaseAlias::QuorTmp);
        // A password hash does not fit the original 30 characters.
        QVERIFY(catalogue.table(QStringLiteral("MAS_USER"))
                    ->column(QStringLiteral("M_PASSWORD"))
                    ->length >= 100);
    }

    void catalogueParseReportsBadLine() {
        QList<TableDef> tables;
        QString error;
        QVERIFY(!TableCatalogue::parse(QStringLiteral("MAS_X QuorApp\n  M_CODE money\n"), &tables,
                                       &error));
        QVERIFY(error.contains(QStringLiteral("line 2")));
    }

    void installIsIdempotent_data() { TestStore::addDialectRows(); }
    // The TestStore already holds the schema, so installing again must create no tables and no
    // indexes.
    void installIsIdempotent() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoSchemaDB"), DatabaseAlias::QuorApp,
                                      store.settings());
        QVERIFY2(connection.isOpen(), qPrintable(connection.errorText()));
        const SchemaInstallResult again = SchemaInstaller::install(connection);
        QVERIFY2(again.ok, qPrintable(again.errorText));
        QCOMPARE(again.tablesCreated, 0);
        QCOMPARE(again.indexesCreated, 0);
        // Every table answers, unqualified, from a connection homed on another database.
        for (const TableDef &table : TableCatalogue::instance().tables())
            QVERIFY2(rowCount(connection.database(), table.name) == 0, qPrintable(table.name));
    }

    // Every table of every database announces its changes to the windows of other workstations;
    // setting up a store made without some of the announcements adds them.
    void everyTableAnnouncesItsChanges() {
        // Postgres only, since the check reads pg_trigger and drops triggers by schema-qualified
        // table name.
        TestStore store(SqlDialect::Postgres);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoSchemaDB"), DatabaseAlias::QuorApp,
                                      store.settings());
        QVERIFY2(connection.isOpen(), qPrintable(connection.errorText()));
        SqlRunner sql(connection.database());
        QSqlQuery drop(connection.database());
        // Removes the notify_change trigger from one table in each of three different schemas.
        for (const char *table :
             {"quorstk.MAS_VOUCHER", "quorapp.MAS_BRAND", "quorhis.MAS_STOCK_LOG"})
            QVERIFY2(drop.exec(QStringLiteral("DROP TRIGGER notify_change ON %1").arg(table)),
                     qPrintable(drop.lastError().text()));
        // Counts notify_change triggers across all five schemas of the store.
        const QString announcing = QStringLiteral(
            "SELECT COUNT(*) FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
            "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE t.tgname = 'notify_change' "
            "AND n.nspname IN ('quorsys', 'quorapp', 'quorstk', 'quorhis', 'quortmp')");
        const qsizetype tables = TableCatalogue::instance().tables().size();
        // With one trigger per table, a catalogue of 70 tables would show 67 after the three
        // drops; the reinstall must bring the count back to the full table count.
        QCOMPARE(sql.firstRow(announcing).value(0).toLongLong(), tables - 3);
        const SchemaInstallResult again = SchemaInstaller::install(connection);
        QVERIFY2(again.ok, qPrintable(again.errorText));
        QCOMPARE(sql.firstRow(announcing).value(0).toLongLong(), tables);
    }

    void refusalsAreClassified_data() { TestStore::addDialectRows(); }
    // Supplies the dialect rows, so each refusal is classified the same way on every engine.
    void refusalsAreClassified() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoStoreTypeDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        QSqlQuery query(connection.database());
        // Reuses one query, so lastError always belongs to the latest insert.
        const auto insert = [&](const QVariant &code) {
            query.prepare(
                QStringLiteral("INSERT INTO MAS_STORETYPE (M_CODE, M_DESC) VALUES (?, ?)"));
            query.addBindValue(code);
            query.addBindValue(QStringLiteral("Hypermarket"));
            return query.exec();
        };
        QVERIFY(insert(QStringLiteral("HYP")));
        // The same code a second time breaks the key.
        QVERIFY(!insert(QStringLiteral("HYP")));
        QCOMPARE(classifyDbError(query.lastError()), DbErrorKind::KeyViolation);
        // A null value typed as a string, refused because the column is required.
        QVERIFY(!insert(QVariant(QMetaType::fromType<QString>())));
        QCOMPARE(classifyDbError(query.lastError()), DbErrorKind::RequiredFieldMissing);
        // Wider than the column: refused on both engines, as the value's own fault.
        QVERIFY(!insert(QStringLiteral("TOOLONGCODE")));
        QCOMPARE(classifyDbError(query.lastError()), DbErrorKind::RefusedValue);
        // Codes compare exactly: another case is another code.
        QVERIFY(insert(QStringLiteral("hyp")));
    }

    // A key column left empty is refused on both engines, so two such rows cannot be twins.
    void keyColumnsRefuseNull_data() { TestStore::addDialectRows(); }
    // The query binds a real code with a typed null in the second key column; the engine must
    // refuse the row, and nothing may be stored.
    void keyColumnsRefuseNull() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoStockDB"), DatabaseAlias::QuorApp,
                                      store.settings());
        QSqlQuery query(connection.database());
        QVERIFY(query.prepare(
            QStringLiteral("INSERT INTO MAS_STOCK (M_PLUCODE, M_LINKCODE) VALUES (?, ?)")));
        query.addBindValue(QStringLiteral("DUP1"));
        query.addBindValue(QVariant(QMetaType::fromType<QString>()));
        QVERIFY(!query.exec());
        QCOMPARE(classifyDbError(query.lastError()), DbErrorKind::RequiredFieldMissing);
        QCOMPARE(rowCount(connection.database(), QStringLiteral("MAS_STOCK")), 0);
    }

    void spansDatabasesInOneTransaction_data() { TestStore::addDialectRows(); }
    // The connection is homed on QuorApp, yet it writes both MAS_BRAND and MAS_STOCK_LOG, which
    // the catalogue places in QuorHis. One rollback on the one handle must undo both inserts.
    void spansDatabasesInOneTransaction() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoStockDB"), DatabaseAlias::QuorApp,
                                      store.settings());
        QSqlDatabase db = connection.database();
        QVERIFY(db.transaction());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("INSERT INTO MAS_BRAND (M_CODE) VALUES ('B1')")));
        QVERIFY(
            query.exec(QStringLiteral("INSERT INTO MAS_STOCK_LOG (M_PLULINKID) VALUES ('1-')")));
        QVERIFY(db.rollback());
        QCOMPARE(rowCount(db, QStringLiteral("MAS_BRAND")), 0);
        QCOMPARE(rowCount(db, QStringLiteral("MAS_STOCK_LOG")), 0);
    }

    void stampCreatesThenUpdates_data() { TestStore::addDialectRows(); }
    void stampCreatesThenUpdates() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        // Sends the activity log into the store's folder so its line can be read back below; the
        // empty configure call at the end puts it back.
        ActivityLog::configure({store.folder(), {}, QStringLiteral("000"), true}, nullptr);
        DatabaseConnection connection(QStringLiteral("CoStoreTypeStk"), DatabaseAlias::QuorStk,
                                      store.settings());
        ScriptedMessages messages;
        SqlRunner sql(connection.database(), messages);
        // The window reaches one second either side of the workstation's clock, so the stamp need
        // not match it exactly.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QVERIFY(stampFile(sql, QStringLiteral("STORET")));
        // Writes the log line checked at the end of this test.
        logStampedPost(
            {QStringLiteral("ADMIN"), QStringLiteral("Store Type"), QStringLiteral("HYP")});
        const QDateTime first = stampOf(connection.database(), QStringLiteral("STORET"));
        QVERIFY(first >= before && first <= QDateTime::currentDateTime().addSecs(1));
        // The pause lets the second stamp be strictly later than the first.
        QTest::qWait(20);
        QVERIFY(stampFile(sql, QStringLiteral("STORET")));
        // Stamping again updates the one STORET row instead of adding another.
        QCOMPARE(rowCount(connection.database(), QStringLiteral("MAS_DATE_UPDATE")), 1);
        QVERIFY(stampOf(connection.database(), QStringLiteral("STORET")) > first);
        // A successful stamp shows no message.
        QVERIFY(messages.entries().isEmpty());

        // The log file is chosen by the log settings and today's date.
        QFile log(ActivityLog::filePathFor(ActivityLog::settings(), QDate::currentDate()));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString firstLine = QString::fromUtf8(log.readLine());
        // The first line must carry the user, the window and the code in the padded layout shown.
        QVERIFY2(firstLine.contains(QStringLiteral("[ADMIN.] Store Type.......")) &&
                     firstLine.contains(QStringLiteral(" -> : {Post      } # HYP")),
                 qPrintable(firstLine));
        ActivityLog::configure({}, nullptr);
    }

    void stampFailureIsReported_data() { TestStore::addDialectRows(); }
    void stampFailureIsReported() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoRegionStk"), DatabaseAlias::QuorStk,
                                      store.settings());
        // With the stamp table gone, stampFile must fail.
        QSqlQuery(connection.database()).exec(QStringLiteral("DROP TABLE MAS_DATE_UPDATE"));
        ScriptedMessages messages;
        SqlRunner sql(connection.database(), messages);
        // The failure is returned as false and shown as exactly one error message.
        QVERIFY(!stampFile(sql, QStringLiteral("REGION")));
        QCOMPARE(messages.entries().size(), 1);
        QCOMPARE(messages.entries().first().kind, ScriptedMessages::Kind::Error);
        // The engine's own words, naming what is missing.
        QVERIFY2(messages.texts().first().contains(QStringLiteral("mas_date_update"),
                                                   Qt::CaseInsensitive),
                 qPrintable(messages.texts().first()));
    }

    // The stamp is the database's time: inside one transaction the server's clock stands still
    // while the workstation's runs on. On SQLite, stored in the program's date-time form.
    void stampTakesTheDatabaseClock_data() { TestStore::addDialectRows(); }
    // Supplies the dialect rows, so the clock is checked on every engine.
    void stampTakesTheDatabaseClock() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoRegionStk"), DatabaseAlias::QuorStk,
                                      store.settings());
        ScriptedMessages messages;
        SqlRunner sql(connection.database(), messages);
        QSqlDatabase db = connection.database();
        QVERIFY(db.transaction());
        // sql.now() gives the engine's own current-time expression, read here inside the open
        // transaction.
        const SqlRow start = sql.firstRow(QStringLiteral("SELECT ") + sql.now());
        QVERIFY(start.found);
        // The wait puts the workstation's clock ahead of the transaction's start time.
        QTest::qWait(30);
        QVERIFY(stampFile(sql, QStringLiteral("REGION")));
        QVERIFY(db.commit());
        const QDateTime stamp = stampOf(db, QStringLiteral("REGION"));
        QVERIFY(stamp.isValid());
        // On other engines, the stored text itself must equal the stamp written as ISO date and
        // time with milliseconds.
        if (dialect == SqlDialect::Postgres)
            QCOMPARE(stamp, start.value(0).toDateTime());
        else
            QCOMPARE(sql.firstRow(QStringLiteral("SELECT M_UPDATE FROM MAS_DATE_UPDATE"))
                         .value(0)
                         .toString(),
                     stamp.toString(Qt::ISODateWithMs));
    }

    void defaultStoreCheck_data() { TestStore::addDialectRows(); }
    void defaultStoreCheck() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoMainMenuDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        // Adds the store code that the first check must find.
        QSqlQuery(connection.database())
            .exec(QStringLiteral("INSERT INTO MAS_STORE (M_CODE) VALUES ('S001')"));
        ScriptedMessages messages;
        QVERIFY(checkDefaultStore(connection.database(), QStringLiteral("S001"), messages));
        QVERIFY(messages.entries().isEmpty());
        // The lower-case code is not found, so codes compare exactly, and the fixed two-line
        // message is shown.
        QVERIFY(!checkDefaultStore(connection.database(), QStringLiteral("s001"), messages));
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral(
                     "Default Store Code Not Found !\r\nPlease define the default store code.")});

        // A statement the engine refuses shows the engine's own reason.
        QVERIFY(QSqlQuery(connection.database()).exec(QStringLiteral("DROP TABLE MAS_STORE")));
        // A fresh collector, so the count covers only the refused statement's message.
        ScriptedMessages refused;
        QVERIFY(!checkDefaultStore(connection.database(), QStringLiteral("S001"), refused));
        QCOMPARE(refused.texts().size(), 1);
        QVERIFY2(refused.texts().first().contains(QStringLiteral("mas_store"), Qt::CaseInsensitive),
                 qPrintable(refused.texts().first()));
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application object; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
