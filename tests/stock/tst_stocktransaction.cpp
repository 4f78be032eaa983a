/*
 * Tests that an item's post and every follow-up write it makes commit together or not at all.
 * refuseWrites installs a trigger that makes one kind of statement on one table fail inside the
 * engine. The test then posts, checks that nothing of the post is stored and that the table keeps
 * its pending record, drops the trigger and posts the same record again. A second test checks that
 * price rows change with a new unit cost only when the item is posted, and not when the edit is
 * cancelled.
 */
#include "StockFixture.h"

#include "data/DatabaseAlias.h"

namespace {

// Makes every statement of one kind on a table fail inside the engine, as a constraint or a
// full disk would, with a text the test can look for.
void refuseWrites(StockFixture &f, SqlDialect dialect, DatabaseAlias alias, const QString &table,
                  const QString &statement) {
    // SQLite triggers are created in the schema of the table's database: main for QuorApp, and
    // otherwise the name schemaName gives for the alias. The fixed name refuse_write lets the test
    // drop the trigger later.
    if (dialect == SqlDialect::Sqlite) {
        const QString schema =
            alias == DatabaseAlias::QuorApp ? QStringLiteral("main") : schemaName(alias);
        f.exec(QStringLiteral("CREATE TRIGGER %1.refuse_write BEFORE %2 ON %3 "
                              "BEGIN SELECT RAISE(ABORT, 'write refused by the test'); END")
                   .arg(schema, statement, table));
        return;
    }
    // Postgres triggers need a function to run, so one is created first. The row-level trigger
    // then calls it on each affected row.
    f.exec(QStringLiteral("CREATE FUNCTION refuse_write() RETURNS trigger AS $$ BEGIN "
                          "RAISE EXCEPTION 'write refused by the test'; END $$ LANGUAGE plpgsql"));
    f.exec(QStringLiteral("CREATE TRIGGER refuse_write BEFORE %1 ON %2 FOR EACH ROW "
                          "EXECUTE FUNCTION refuse_write()")
               .arg(statement, table));
}

// Joins all shown messages with | and looks for the engine's text, proving that the engine's error
// reached the user.
bool toldEngineText(const ScriptedMessages &messages) {
    return messages.texts().join(u'|').contains(QStringLiteral("write refused by the test"));
}

} // namespace

// An item's post and everything it writes in the other tables and databases are one
// transaction: all saved, or nothing.
class TestStockTransaction : public QObject {
    Q_OBJECT

private slots:
    // Each engine gets three rows. Two make a new item fail while writing its barcode or its price
    // levels. The third makes an edited item fail while updating average cost in the other
    // database, QuorStk.
    void failedFollowUpRollsBackTheItem_data() {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<bool>("newItem");
        QTest::addColumn<DatabaseAlias>("alias");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("statement");
        for (SqlDialect dialect : {SqlDialect::Sqlite, SqlDialect::Postgres}) {
            const char *engine = dialect == SqlDialect::Sqlite ? "sqlite" : "postgres";
            QTest::addRow("%s: new item, its barcode", engine)
                << dialect << true << DatabaseAlias::QuorApp << "MAS_STOCK_BARCODE"
                << "INSERT";
            QTest::addRow("%s: new item, its price levels", engine)
                << dialect << true << DatabaseAlias::QuorApp << "MAS_STOCK_PRICE"
                << "INSERT";
            QTest::addRow("%s: edited item, the stores' average cost", engine)
                << dialect << false << DatabaseAlias::QuorStk << "STK_MOVEMENT"
                << "UPDATE";
        }
    }
    void failedFollowUpRollsBackTheItem() {
        QFETCH(SqlDialect, dialect);
        QFETCH(bool, newItem);
        QFETCH(DatabaseAlias, alias);
        QFETCH(QString, table);
        QFETCH(QString, statement);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        // These settings turn on the follow-up writes under test: price levels added automatically
        // and a stock log row with each post.
        f.settings.autoAddDefinedPriceLevel = true;
        f.settings.averageCost = false;
        f.settings.stockLog = true;
        QVERIFY(f.start());
        f.addItem(QStringLiteral("500"), QStringLiteral("NM"), 2.0);
        // Seeds a movement row with average cost 2; it must still read 2 after the failed post.
        f.exec("INSERT INTO STK_MOVEMENT (S_STORE, S_PLULINKID, S_AVGCOST) "
               "VALUES ('S001', '500-500', 2)");
        refuseWrites(f, dialect, alias, table, statement);

        Table &items = f.module->items();
        if (newItem) {
            QVERIFY(items.insert());
            items.setValue("M_PLUCODE", "600");
            items.setValue("M_DESC", "Tea");
        } else {
            QVERIFY(f.locateItem(QStringLiteral("500-500")));
            QVERIFY(items.edit());
            items.setValue("M_DESC", "Renamed");
            items.setValue("M_UNITCOST", 3.0);
        }
        QVERIFY(!items.post());
        QVERIFY2(toldEngineText(f.messages), qPrintable(f.messages.texts().join(u'|')));
        // After the failure the table stays in Insert or Edit with the typed values, so the same
        // record can be posted again once the trigger is gone.
        QCOMPARE(items.state(), newItem ? Table::State::Insert : Table::State::Edit);
        QCOMPARE(items.text("M_DESC"), newItem ? QStringLiteral("Tea") : QStringLiteral("Renamed"));
        // Nothing of the post is left: not the item, its log, its barcode or its change date.
        QCOMPARE(f.count("MAS_STOCK", "M_PLULINKID = '600-600' OR M_DESC = 'Renamed'"), 0);
        QCOMPARE(f.count("MAS_STOCK_LOG"), 0);
        QCOMPARE(f.count("MAS_STOCK_BARCODE"), 0);
        QCOMPARE(f.count("MAS_STOCK_PRICE"), 0);
        QCOMPARE(f.count("MAS_STOCK", "M_UPDATE IS NOT NULL"), 0);
        QCOMPARE(f.count("STK_MOVEMENT", "S_AVGCOST = 2"), 1);

        // Once the engine takes the write again, the same record saves with all it brings.
        f.exec(QStringLiteral("DROP TRIGGER refuse_write") +
               (dialect == SqlDialect::Postgres ? QStringLiteral(" ON ") + table : QString()));
        QVERIFY2(items.post(), qPrintable(f.messages.texts().join(u'|')));
        QCOMPARE(f.count("MAS_STOCK", "M_PLULINKID = '600-600' OR M_DESC = 'Renamed'"), 1);
        QCOMPARE(f.count("MAS_STOCK", "M_UPDATE IS NOT NULL"), 1);
    }

    // Price rows follow a new unit cost with the item's post, never before it: a cancelled edit
    // leaves them as they were.
    void priceRowsFollowTheCostOnlyWithThePost_data() { TestStore::addDialectRows(); }
    // The item costs 4 and the price row sells at 10 with profit 6. A unit cost of 7 should give a
    // profit of 10 - 7 = 3.
    void priceRowsFollowTheCostOnlyWithThePost() {
        QFETCH(SqlDialect, dialect);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem(QStringLiteral("700"), QStringLiteral("NM"), 4.0);
        f.exec("INSERT INTO MAS_STOCK_PRICE (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_LEVEL, M_QTY, "
               "M_OFQTY, M_PRICE, M_SUBTOTAL, M_PROFIT, M_TAX_INCLUSIVE) "
               "VALUES ('700', '700', '700-700', 'L1', 1, 1, 10, 10, 6, 'F')");
        Table &items = f.module->items();
        QVERIFY(f.locateItem(QStringLiteral("700-700")));
        QVERIFY(items.edit());
        items.setValue("M_UNITCOST", 7.0);
        // Cancelling the edit must leave the profit at 6, both in the database and in the module's
        // prices table.
        QVERIFY(items.cancel());
        QCOMPARE(f.scalar("SELECT M_PROFIT FROM MAS_STOCK_PRICE").toDouble(), 6.0);
        QCOMPARE(f.module->prices().number("M_PROFIT"), 6.0);

        QVERIFY(items.edit());
        items.setValue("M_UNITCOST", 7.0);
        QVERIFY2(items.post(), qPrintable(f.messages.texts().join(u'|')));
        QCOMPARE(f.scalar("SELECT M_PROFIT FROM MAS_STOCK_PRICE").toDouble(), 3.0);
        QCOMPARE(f.module->prices().number("M_PROFIT"), 3.0);
    }
};

QTEST_GUILESS_MAIN(TestStockTransaction)
#include "tst_stocktransaction.moc"
