/*
 * Tests AdditionalBarcodes and CostPriceHistory over the module's item table. Each test arranges
 * rows through the fixture's direct connection and locates the item so the tool follows it. It
 * then drives the tool's table or methods and checks the outcome through SQL and the scripted
 * messages.
 */
#include "stock/StockFixture.h"

#include "stock/codes/AdditionalBarcodes.h"
#include "stock/codes/CostPriceHistory.h"

// An item's additional barcodes and its cost and price history.
class TestItemCodes : public QObject {
    Q_OBJECT

private slots:
    // Each row from addDialectRows supplies the dialect column fetched below.
    void aSavedBarcodeMarksTheItemChanged_data() { TestStore::addDialectRows(); }
    void aSavedBarcodeMarksTheItemChanged() {
        QFETCH(SqlDialect, dialect);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("A1");
        // The item must be current before the tool opens, because the inserted barcode row takes
        // its M_PLULINKID, "A1-A1", from it.
        QVERIFY(f.locateItem("A1-A1"));
        // The last argument grants changes. Compare the false passed in
        // withoutChangeRightsNothingIsAdded, where insert is refused.
        AdditionalBarcodes barcodes(f.module->connection(), f.module->items(), f.messages, true);
        QVERIFY(barcodes.open());
        Table &rows = barcodes.table();

        QVERIFY(rows.insert());
        QCOMPARE(rows.text("M_PLULINKID"), QStringLiteral("A1-A1"));
        QVERIFY(rows.setValue("M_BARCODE", "4000001"));
        QVERIFY(rows.post());
        // Posting a barcode stamps the item's M_UPDATE. There is only one item, so the query needs
        // no condition.
        const QDateTime stamped = f.scalar("SELECT M_UPDATE FROM MAS_STOCK").toDateTime();
        QVERIFY(stamped.isValid());

        // Clearing the stamp first shows that the removal sets it again, rather than leaving the
        // value from the insert.
        f.exec("UPDATE MAS_STOCK SET M_UPDATE = NULL");
        QVERIFY(rows.remove());
        QCOMPARE(f.count("MAS_STOCK_BARCODE"), 0);
        QVERIFY(f.scalar("SELECT M_UPDATE FROM MAS_STOCK").toDateTime().isValid());
        QCOMPARE(f.messages.texts(), QStringList());
    }

    // A barcode stands once among the main barcodes and the additional ones.
    void aBarcodeOfAnotherItemIsRefused_data() {
        // The columns are built by hand because each row also carries the barcode to try.
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<QString>("barcode");
        for (SqlDialect dialect : {SqlDialect::Sqlite, SqlDialect::Postgres}) {
            const char *name = dialect == SqlDialect::Sqlite ? "sqlite" : "postgres";
            QTest::addRow("%s, main barcode", name) << dialect << "B2";
            QTest::addRow("%s, additional barcode", name) << dialect << "7000002";
            // "A1" is item A1's own main barcode and is also listed among its additional barcodes,
            // yet entering it again is still refused as a duplicate.
            QTest::addRow("%s, its own listed main barcode", name) << dialect << "A1";
        }
    }
    void aBarcodeOfAnotherItemIsRefused() {
        QFETCH(SqlDialect, dialect);
        QFETCH(QString, barcode);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("A1");
        f.addItem("B2");
        f.exec("INSERT INTO MAS_STOCK_BARCODE (M_PLULINKID, M_BARCODE) VALUES ('A1-A1', 'A1')");
        f.exec(
            "INSERT INTO MAS_STOCK_BARCODE (M_PLULINKID, M_BARCODE) VALUES ('B2-B2', '7000002')");
        QVERIFY(f.locateItem("A1-A1"));
        AdditionalBarcodes barcodes(f.module->connection(), f.module->items(), f.messages, true);
        QVERIFY(barcodes.open());
        Table &rows = barcodes.table();

        QVERIFY(rows.insert());
        QVERIFY(rows.setValue("M_BARCODE", barcode));
        // The refused post leaves the table in insert state. No row is written, and A1's M_UPDATE
        // stays null.
        QVERIFY(!rows.post());
        QCOMPARE(f.messages.texts(), QStringList{AdditionalBarcodes::kDuplicate});
        QCOMPARE(rows.state(), Table::State::Insert);
        QCOMPARE(f.count("MAS_STOCK_BARCODE"), 2);
        QVERIFY(f.scalar("SELECT M_UPDATE FROM MAS_STOCK WHERE M_PLUCODE = 'A1'").isNull());
    }

    void withoutChangeRightsNothingIsAdded() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("A1");
        QVERIFY(f.locateItem("A1-A1"));
        AdditionalBarcodes barcodes(f.module->connection(), f.module->items(), f.messages, false);
        QVERIFY(barcodes.open());
        // Without change rights the table refuses to start an insert.
        QVERIFY(!barcodes.table().insert());
    }

    // The memos the stock rules wrote, and the price rows with their level's name.
    void showsWhatTheStockRulesLogged() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        // stockLog must be set before start, because the module is built from the settings at that
        // point.
        f.settings.stockLog = true;
        QVERIFY(f.start());
        f.addItem("A1", "NM", 1.5);
        // A price row at level L2 with price 5; after the edit to 6, it becomes the old price in
        // the history.
        f.exec("INSERT INTO MAS_STOCK_PRICE (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_LEVEL, M_QTY, "
               "M_OFQTY, M_PRICE, M_SUBTOTAL, M_TAX_RATE, M_TAX_INCLUSIVE, M_MIX_MATCH) "
               "VALUES ('A1', 'A1', 'A1-A1', 'L2', 1, 1, 5, 5, 0, 'F', 'N')");
        QVERIFY(f.locateItem("A1-A1"));
        Table &items = f.module->items();
        QVERIFY(items.edit());
        QVERIFY(items.setValue("M_UNITCOST", 1.75));
        QVERIFY(items.post());
        Table &prices = f.module->prices();
        QVERIFY(prices.edit());
        QVERIFY(prices.setValue("M_PRICE", 6.0));
        QVERIFY(prices.post());

        CostPriceHistory history(f.module->connection(), items, f.messages, "ADMIN");
        QVERIFY(history.open());
        // The memos come back optional; an absent value would fail the check below.
        const std::optional<CostPriceHistory::Memos> memos = history.memos();
        QVERIFY(memos);
        QVERIFY(memos->cost.contains(QStringLiteral("1.75")));
        QVERIFY(memos->price.contains(QStringLiteral("6.00")));
        // Only the regular price changed, so the offer price memo stays empty.
        QVERIFY(memos->offerPrice.isEmpty());
        Table &rows = history.priceRows();
        QCOMPARE(rows.text("M_LEVEL"), QStringLiteral("L2"));
        // The level description is joined from MAS_PRICELEVEL, where start seeded L2 as "Staff".
        QCOMPARE(rows.text(CostPriceHistory::kLevelDescription), QStringLiteral("Staff"));
        QCOMPARE(rows.number("M_PRICE_OLD"), 5.0);
        QCOMPARE(rows.text("M_USER"), QStringLiteral("ADMIN"));
        QVERIFY(rows.isReadOnly());
    }

    void clearingAsksAndEmptiesTheMemos_data() {
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("left");
        // The expected memos are joined by bars: clearing only the price memo leaves
        // "cost||offer", and clearing all leaves "||".
        QTest::newRow("price memo") << false << "cost||offer";
        QTest::newRow("all") << true << "||";
    }
    void clearingAsksAndEmptiesTheMemos() {
        QFETCH(bool, all);
        QFETCH(QString, left);
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("A1");
        f.exec("INSERT INTO MAS_STOCK_LOG (M_PLULINKID, M_COST_MEMO, M_PRICE_MEMO, "
               "M_DISCPRICE_MEMO) VALUES ('A1-A1', 'cost', 'price', 'offer')");
        QVERIFY(f.locateItem("A1-A1"));
        CostPriceHistory history(f.module->connection(), f.module->items(), f.messages, "ADMIN");
        // nullopt asks to clear every memo; StockLogMemo::Price clears only the price memo.
        const std::optional<StockLogMemo> memo =
            all ? std::nullopt : std::optional(StockLogMemo::Price);
        // COALESCE makes a NULL memo read as empty between the bars, so a cleared memo gives the
        // same text whether it holds NULL or an empty string.
        const auto memos = [&f] {
            return f
                .scalar("SELECT COALESCE(M_COST_MEMO, '') || '|' || COALESCE(M_PRICE_MEMO, '') "
                        "|| '|' || COALESCE(M_DISCPRICE_MEMO, '') FROM MAS_STOCK_LOG")
                .toString();
        };

        // Answering no makes clear return false and leaves all three memos unchanged.
        f.messages.answer(false);
        QVERIFY(!history.clear(memo));
        QCOMPARE(memos(), QStringLiteral("cost|price|offer"));
        f.messages.answer(true);
        QVERIFY(history.clear(memo));
        QCOMPARE(memos(), left);
        // Both attempts ask the same question, so two identical texts are recorded.
        QCOMPARE(f.messages.texts(), QStringList(2, QStringLiteral("Are You Sure To Clear ?")));
    }
};

QTEST_GUILESS_MAIN(TestItemCodes)
#include "tst_itemcodes.moc"
