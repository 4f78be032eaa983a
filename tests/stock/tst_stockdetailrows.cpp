/*
 * Checks the rules of an item's detail tables (prices, supplier links, package components and
 * reorder levels) and the price figures computed while the user types. Each test starts a fixture,
 * adds items and rows directly with SQL, locates the item, and then drives the module's tables
 * through insert, setValue, post and remove the way the window would. Several tests check the
 * order between the item and its details: a price row or supplier link posts a pending item edit
 * first and keeps the detail row current, while reorder levels wait until the item is posted.
 * Other checks cover the values stamped or copied on post (M_UPDATE, old prices, promotion lines,
 * change-log memos) and the messages and cancelled edits when input is refused.
 */
#include "StockFixture.h"

#include "data/master/MasterFile.h"
#include "stock/StockChangeLog.h"
#include "stock/details/PackageComponentRules.h"
#include "stock/details/ReorderLevelRules.h"
#include "stock/details/SupplierLinkRules.h"
#include "stock/prices/PriceRowEditing.h"
#include "stock/prices/PriceRowRules.h"

#include <QSignalSpy>

namespace {

void addPriceRow(StockFixture &f, const QString &linkId, const QString &level, double price) {
    // The link id splits at its first hyphen: 123-123 gives PLU code 123 and link code 123. The
    // row has qty 1 of 1, subtotal equal to price, no tax and mix-and-match N.
    const QString plu = linkId.section(u'-', 0, 0);
    f.exec("INSERT INTO MAS_STOCK_PRICE (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_LEVEL, M_QTY, "
           "M_OFQTY, M_PRICE, M_SUBTOTAL, M_TAX_RATE, M_TAX_INCLUSIVE, M_MIX_MATCH) "
           "VALUES (?, ?, ?, ?, 1, 1, ?, ?, 0, 'F', 'N')",
           {plu, linkId.section(u'-', 1), linkId, level, price, price});
}

} // namespace

// The rules of an item's detail rows and the price computations as the user types.
class TestStockDetailRows : public QObject {
    Q_OBJECT

private slots:
    void newPriceRowPostsThePendingItemFirst() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        f.settings.defaultSalesTax = QStringLiteral("S7");
        QVERIFY(f.start());
        // The item has type NM and unit cost 10.
        f.addItem("123", "NM", 10);
        QVERIFY(f.locateItem("123-123"));
        Table &items = f.module->items();
        QVERIFY(items.edit());
        items.setValue("M_DESC", "Renamed");
        Table &prices = f.module->prices();

        // Inserting a price row while the item is being edited posts the item first, so the new
        // row hangs off a saved item.
        QVERIFY(prices.insert());
        QCOMPARE(items.state(), Table::State::Browse);
        QCOMPARE(f.scalar("SELECT M_DESC FROM MAS_STOCK").toString(), QStringLiteral("Renamed"));
        QCOMPARE(prices.state(), Table::State::Insert);
        QCOMPARE(prices.text("M_PLULINKID"), QStringLiteral("123-123"));
        // New row defaults: not date-active, mix-and-match N, qty 1, and 1 January 1980 as the
        // start date. The sales tax comes from settings, with its rate 7 filled in beside it.
        QCOMPARE(prices.text("M_DATEACTIVE"), QStringLiteral("F"));
        QCOMPARE(prices.text("M_MIX_MATCH"), QStringLiteral("N"));
        QCOMPARE(prices.number("M_QTY"), 1.0);
        QCOMPARE(prices.value("M_DATEFROM").toDate(), QDate(1980, 1, 1));
        QCOMPARE(prices.text("M_SALES_TAX"), QStringLiteral("S7"));
        QCOMPARE(prices.number("M_TAX_RATE"), 7.0);
        prices.setValue("M_LEVEL", "L1");
        QVERIFY(prices.post());
        // The item takes the sales tax of the row posted last.
        QCOMPARE(f.scalar("SELECT M_SALES_TAX FROM MAS_STOCK").toString(), QStringLiteral("S7"));
        // Posting a detail row also stamps the item's M_UPDATE.
        QVERIFY(!f.scalar("SELECT M_UPDATE FROM MAS_STOCK").isNull());
    }

    void mixAndMatch_data() {
        QTest::addColumn<double>("ofQty");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("message");
        // With an of-qty of 1, R is refused and reset to N.
        QTest::newRow("one of one, R")
            << 1.0 << "R"
            << "N" << QStringLiteral("Mix & Match Define Denied !\r\nDefault value set to None.");
        // With an of-qty of 3, N is refused and reset to R.
        QTest::newRow("three, N")
            << 3.0 << "N"
            << "R"
            << QStringLiteral(
                   "Mix & Match Define Denied !\r\nDefault value set to Every Required Qty.");
        // O with an of-qty of 3 is kept and raises no message.
        QTest::newRow("three, O") << 3.0 << "O"
                                  << "O"
                                  << "";
    }
    void mixAndMatch() {
        QFETCH(double, ofQty);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QFETCH(QString, message);
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("123");
        QVERIFY(f.locateItem("123-123"));
        Table &prices = f.module->prices();
        QVERIFY(prices.insert());
        prices.setValue("M_LEVEL", "L1");
        prices.setValue("M_OFQTY", ofQty);
        prices.setValue("M_MIX_MATCH", typed);
        QVERIFY(prices.post());
        QCOMPARE(f.scalar("SELECT M_MIX_MATCH FROM MAS_STOCK_PRICE").toString(), saved);
        QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void savedPriceRowUpdatesPromotionLinesAndLog() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        // Turns on the MAS_STOCK_LOG memos checked at the end.
        f.settings.stockLog = true;
        QVERIFY(f.start());
        f.addItem("123");
        addPriceRow(f, "123-123", "L1", 5);
        f.exec("UPDATE MAS_STOCK_PRICE SET M_PROMTYPE = 'PM', M_PROMCODE = 'PR1'");
        // The promotion line matches the price row on type PM, code PR1 and level L1, so posting
        // the row updates it.
        f.exec("INSERT INTO MAS_PROMOTION_GROUP (M_PROMTYPE, M_LEVEL, M_CODE, M_DESC, M_PLUCODE, "
               "M_LINKCODE, M_PLULINKID, M_PRICE) "
               "VALUES ('PM', 'L1', 'PR1', 'Spring', '123', '123', '123-123', 5)");
        QVERIFY(f.locateItem("123-123"));
        Table &prices = f.module->prices();
        QVERIFY(prices.edit());
        prices.setValue("M_PRICE", 6.0);
        prices.setValue("M_DISCPRICE", 5.5);
        QVERIFY(prices.post());

        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(f.scalar("SELECT M_PRICE FROM MAS_PROMOTION_GROUP").toDouble(), 6.0);
        QCOMPARE(f.scalar("SELECT M_DISCPRICE FROM MAS_PROMOTION_GROUP").toDouble(), 5.5);
        // The promotion's discount amount is price minus discount price: 6 - 5.5 = 0.5.
        QCOMPARE(f.scalar("SELECT M_PROMDISCAMT FROM MAS_PROMOTION_GROUP").toDouble(), 0.5);
        // The price before the edit, 5, is kept in M_PRICE_OLD.
        QCOMPARE(f.scalar("SELECT M_PRICE_OLD FROM MAS_STOCK_PRICE").toDouble(), 5.0);
        QCOMPARE(f.scalar("SELECT M_DISCPRICE_FROM FROM MAS_STOCK_PRICE").toString(),
                 QStringLiteral("Stock Maintenance"));
        for (const char *memo : {"M_PRICE_MEMO", "M_DISCPRICE_MEMO"}) {
            const QString text =
                f.scalar(QStringLiteral("SELECT %1 FROM MAS_STOCK_LOG").arg(memo)).toString();
            QVERIFY(text.startsWith(StockChangeLog::priceHeader()));
            // The header brings two line breaks and the one log line ends without one. A count of
            // 2 means exactly one line follows the header.
            QCOMPARE(text.count("\r\n"), 2);
        }
    }

    void priceRowPostErrors_data() { TestStore::addDialectRows(); }
    void priceRowPostErrors() {
        QFETCH(SqlDialect, dialect);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("123");
        addPriceRow(f, "123-123", "L1", 5);
        QVERIFY(f.locateItem("123-123"));
        Table &prices = f.module->prices();
        QVERIFY(prices.insert());
        // Level L1 already has a price row, so this post is refused with the same-status message.
        prices.setValue("M_LEVEL", "L1");
        QVERIFY(!prices.post());
        prices.setValue("M_LEVEL", "L2");
        // A missing link code fails the post with the generic message, and the row stays in Insert
        // so the user can correct it.
        prices.setValue("M_LINKCODE", QVariant());
        QVERIFY(!prices.post());
        QCOMPARE(
            f.messages.texts(),
            (QStringList{
                PriceRowRules::kSameStatusFound,
                QStringLiteral("Post Error Occur !\r\nPlease post with the proper procedure.")}));
        QCOMPARE(prices.state(), Table::State::Insert);
    }

    void priceRowDeleteNeedsTheRight() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        // Without the delete right the price row cannot be removed either.
        f.rights.remove(StockRight::kDelete);
        QVERIFY(f.start());
        f.addItem("123");
        addPriceRow(f, "123-123", "L1", 5);
        QVERIFY(f.locateItem("123-123"));
        QVERIFY(!f.module->prices().remove());
        QCOMPARE(
            f.messages.texts(),
            QStringList{QStringLiteral("Delete Denied !\r\n\r\nUser Not Allow To Delete Record")});
        QCOMPARE(f.count("MAS_STOCK_PRICE"), 1);

        f.rights.insert(StockRight::kDelete);
        // The module is restarted so it reads the restored right.
        QVERIFY(f.startModule());
        QVERIFY(f.locateItem("123-123"));
        QVERIFY(f.module->prices().remove());
        QCOMPARE(f.count("MAS_STOCK_PRICE"), 0);
        QVERIFY(!f.scalar("SELECT M_UPDATE FROM MAS_STOCK").isNull());
    }

    void pricesFollowWhatIsTyped() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        f.settings.pricing.generalRoundingCalculation = true;
        QVERIFY(f.start());
        f.addItem("123", "NM", 10);
        // Price 0 and tax rate 7 on an item costing 10; the row's price is tax-exclusive.
        addPriceRow(f, "123-123", "L1", 0);
        f.exec("UPDATE MAS_STOCK_PRICE SET M_TAX_RATE = 7");
        QVERIFY(f.locateItem("123-123"));
        Table &prices = f.module->prices();
        QVERIFY(prices.edit());
        // Tax 10.7 × 7 % = 0.749, rounded to 0.75. Profit is 10.7 - 10 = 0.7, markup 0.7 / 10 = 7
        // %, and mark-down 0.7 / 10.7 ≈ 6.54 %. The price after tax is 10.7 + 0.75 = 11.45.
        prices.setValue("M_PRICE", 10.7);
        QCOMPARE(prices.number("M_TAX_AMT"), 0.75);
        QCOMPARE(prices.number("M_SUBTOTAL"), 10.7);
        QCOMPARE(prices.number("M_PROFIT"), 0.7);
        QCOMPARE(prices.number("M_MARKUP"), 7.0);
        QCOMPARE(prices.number("M_MARKDOWN"), 6.54);
        QCOMPARE(prices.value(PriceRowEditing::kPriceAfterTax).toDouble(), 11.45);
        QCOMPARE(prices.value(PriceRowEditing::kTotalCost).toDouble(), 10.0);
        // Computed tax fields are not typed.
        QVERIFY(!prices.setValue("M_TAX_AMT", 1.0));
        QVERIFY(prices.post());

        // A mark-down of 100 % has no price; the row's unsaved changes go with it.
        QVERIFY(prices.edit());
        prices.setValue("M_DISCPRICE", 9.0);
        // 100 % off a price leaves nothing, so the edit is cancelled. The typed 9 is lost, and one
        // error message is shown.
        prices.setValue("M_MARKDOWN", 100.0);
        QCOMPARE(prices.state(), Table::State::Browse);
        QCOMPARE(prices.number("M_DISCPRICE"), 0.0);
        QCOMPARE(f.messages.entries().size(), 1);
        QCOMPARE(f.messages.entries().first().kind, ScriptedMessages::Kind::Error);

        QVERIFY(prices.edit());
        // Qty 3 exceeds the row's of-qty of 1, so the edit is cancelled with a message.
        prices.setValue("M_QTY", 3.0);
        QCOMPARE(f.messages.texts().last(),
                 "Qty More Than Of Qty !\r\nQuantity must be less than Of Ouantity.");
        QCOMPARE(prices.state(), Table::State::Browse);
    }

    void unitCostRecomputesEveryPriceRow_data() {
        QTest::addColumn<bool>("mayChangePrices");
        QTest::newRow("CHGPRI") << true;
        QTest::newRow("prices read-only") << false;
    }
    void unitCostRecomputesEveryPriceRow() {
        QFETCH(bool, mayChangePrices);
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        if (!mayChangePrices)
            f.rights.remove(StockRight::kChangePrices);
        QVERIFY(f.start());
        f.addItem("123", "NM", 5);
        addPriceRow(f, "123-123", "L1", 10);
        // Cost 5 with prices 10 and 8.
        addPriceRow(f, "123-123", "L2", 8);
        QVERIFY(f.locateItem("123-123"));
        Table &items = f.module->items();
        QVERIFY(items.edit());
        QVERIFY(items.setValue("M_UNITCOST", 6.0));
        // The rows follow the cost in the item's own post, not before it.
        QCOMPARE(f.count("MAS_STOCK_PRICE", "M_PROFIT = 4"), 0);
        // Shows every message if the post fails.
        QVERIFY2(items.post(), qPrintable(f.messages.texts().join(u'|')));

        // The right only decides whether the user may type prices. The rows are recomputed from
        // the cost either way.
        QCOMPARE(f.module->prices().isReadOnly(), !mayChangePrices);
        // New cost 6: profit for L1 is 10 - 6 = 4, and markup for L2 is (8 - 6) / 6 = 33.33 %.
        QCOMPARE(f.scalar("SELECT M_PROFIT FROM MAS_STOCK_PRICE WHERE M_LEVEL = 'L1'").toDouble(),
                 4.0);
        QCOMPARE(f.scalar("SELECT M_MARKUP FROM MAS_STOCK_PRICE WHERE M_LEVEL = 'L2'").toDouble(),
                 100.0 / 3.0);
        // Only profit and markup follow the cost; the prices themselves stay at 10 and 8.
        QCOMPARE(f.count("MAS_STOCK_PRICE", "M_PRICE IN (8, 10)"), 2);
    }

    void supplierLinks() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("123");
        QVERIFY(f.locateItem("123-123"));
        Table &links = f.module->supplierLinks();

        QVERIFY(links.insert());
        // setValue refuses the empty code and drops the row.
        QVERIFY(!links.setValue("M_SUPPLIER", ""));
        QCOMPARE(links.state(), Table::State::Browse); // an empty code drops the new link

        QVERIFY(links.insert());
        QVERIFY(links.setValue("M_SUPPLIER", "SUP1"));
        // An unknown code is refused with a message and leaves the previous SUP1 in place.
        QVERIFY(!links.setValue("M_SUPPLIER", "NONE"));
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Supplier Code Not Found !")});
        QCOMPARE(links.text("M_SUPPLIER"), QStringLiteral("SUP1"));
        QCOMPARE(links.text("M_PLULINKID"), QStringLiteral("123-123"));
        // A new link gets the item's link id and 1 January 2050 as its second cost date.
        QCOMPARE(links.value("M_COSTDATE2").toDate(), QDate(2050, 1, 1));
        QVERIFY(links.post());
        QCOMPARE(links.text("M_SUPPLIER"), QStringLiteral("SUP1"));
        QVERIFY(!f.scalar("SELECT M_UPDATE FROM MAS_STOCK").isNull());

        // The item is located again so its buffer holds SUP1 as default supplier.
        f.exec("UPDATE MAS_STOCK SET M_DEFAULT_SUPPLIER = 'SUP1'");
        QVERIFY(f.locateItem("123-123"));
        QVERIFY(links.remove());
        QCOMPARE(f.count("MAS_STOCK_SUPP"), 0);
        // Removing the link to the default supplier clears the default both in the database and in
        // the item's buffer.
        QVERIFY(f.scalar("SELECT M_DEFAULT_SUPPLIER FROM MAS_STOCK").toString().isEmpty());
        QVERIFY(f.module->items().text("M_DEFAULT_SUPPLIER").isEmpty());
    }

    // A supplier picked from the list fills the row with the item's columns; leaving the list
    // without a choice drops the row.
    void pickedSupplier() {
        // A picked code fills the row, and std::nullopt, meaning no choice, cancels the edit
        // without saving or asking.
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("123");
        QVERIFY(f.locateItem("123-123"));
        Table &links = f.module->supplierLinks();
        QVERIFY(links.insert());
        f.module->takePickedSupplier(QStringLiteral("SUP1"));
        QCOMPARE(links.text("M_SUPPLIER"), QStringLiteral("SUP1"));
        // Both columns in one comparison: 123 followed by 123-123.
        QCOMPARE(links.text("M_PLUCODE") + links.text("M_PLULINKID"), QStringLiteral("123123-123"));
        QVERIFY(links.post());

        QVERIFY(links.edit());
        links.setValue("M_MEMO", "typed");
        f.module->takePickedSupplier(std::nullopt);
        QCOMPARE(links.state(), Table::State::Browse);
        QCOMPARE(f.scalar("SELECT COALESCE(M_MEMO, '') FROM MAS_STOCK_SUPP").toString(), QString());
        QVERIFY(f.messages.texts().isEmpty());
    }

    // Posting the item from a detail's rules leaves the user on the detail row in hand.
    void detailRowStaysWhenTheItemIsPosted() {
        // The item edit is posted when a detail row starts editing, and the current price row
        // stays on L2 rather than returning to the first row.
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("123");
        addPriceRow(f, "123-123", "L1", 5);
        addPriceRow(f, "123-123", "L2", 4);
        f.exec("INSERT INTO MAS_STOCK_SUPP (M_SUPPLIER, M_PLUCODE, M_LINKCODE, M_PLULINKID) "
               "VALUES ('SUP1', '123', '123', '123-123')");
        QVERIFY(f.locateItem("123-123"));
        Table &items = f.module->items();
        Table &prices = f.module->prices();
        QVERIFY(prices.locate({"M_LEVEL"}, {"L2"}));
        QVERIFY(items.edit());
        items.setValue("M_DESC", "Renamed");

        QVERIFY(prices.edit());
        QCOMPARE(items.state(), Table::State::Browse);
        QCOMPARE(prices.text("M_LEVEL"), QStringLiteral("L2"));
        QVERIFY(prices.cancel());

        Table &links = f.module->supplierLinks();
        QVERIFY(links.insert());
        QVERIFY(links.setValue("M_SUPPLIER", "SUP2"));
        QVERIFY(links.post()); // the link's rules post the item again
        QCOMPARE(links.text("M_SUPPLIER"), QStringLiteral("SUP2"));
    }

    void packageComponents() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        // The package PK counts cost effect T at first.
        f.addItem("PK", "HM");
        f.exec("UPDATE MAS_STOCK SET M_COST_EFFECT = 'T'");
        f.addItem("C1", "NM", 2);
        f.addItem("C2", "NM", 3);
        f.addItem("W1", "PW");
        f.addItem("PP1", "PP");
        f.addItem("AS", "CS", 0, -1);
        f.exec("UPDATE MAS_STOCK SET M_CS = 'GRID' WHERE M_PLUCODE = 'AS'");
        f.addItem("AS", "CS", 4, 1, "AS", "0102");
        f.exec("UPDATE MAS_STOCK SET M_CS_COL = 2 WHERE M_PLULINKID = 'AS-0102'");
        QVERIFY(f.locateItem("PK-PK"));
        Table &components = f.module->components();
        QSignalSpy cleared(&f.module->notices(), &StockNotices::costDivideCleared);

        QVERIFY(components.insert());
        // A typed code may name an item of any type that the pick list does not offer, but
        // never one that is not there, nor the package itself.
        QVERIFY(!components.setValue("M_HMPLUCODE", "XX"));
        QVERIFY(!components.setValue("M_HMPLUCODE", "PK"));
        QCOMPARE(f.messages.texts(), QStringList({QStringLiteral("Plu Code Not Found !"),
                                                  PackageComponentRules::kContainsItself}));
        // W1 (type PW) and PP1 (type PP) are accepted when typed, and each gets its own link id.
        for (const char *typed : {"W1", "PP1"}) {
            QVERIFY(components.setValue("M_HMPLUCODE", QLatin1String(typed)));
            QCOMPARE(components.text("M_HMPLULINKID"), QLatin1String(typed) + u'-' + typed);
        }
        QVERIFY(components.setValue("M_HMPLUCODE", "C1"));
        QCOMPARE(components.text("M_HMPLULINKID"), QStringLiteral("C1-C1"));
        // The total cost is C1's unit cost, 2.
        QCOMPARE(components.value(PackageComponentRules::kTotalCost).toDouble(), 2.0);
        QVERIFY(components.post());
        QCOMPARE(f.scalar("SELECT M_COST_EFFECT FROM MAS_STOCK WHERE M_PLUCODE = 'PK'").toString(),
                 QStringLiteral("T"));
        // Adding a one-to-one component keeps cost effect T, and no signal is raised.
        QCOMPARE(cleared.count(), 0);

        // An attribute-and-size component is the child picked from its matrix.
        f.window.pickedCell = MatrixCell{1, 2};
        QVERIFY(components.insert());
        QVERIFY(components.setValue("M_HMPLUCODE", "AS"));
        QCOMPARE(components.text("M_HMPLULINKID"), QStringLiteral("AS-0102"));
        QVERIFY(components.post());
        // An attribute-and-size component turns cost effect off, shows one message and emits
        // costDivideCleared once.
        QCOMPARE(f.scalar("SELECT M_COST_EFFECT FROM MAS_STOCK WHERE M_PLUCODE = 'PK'").toString(),
                 QStringLiteral("F"));
        QCOMPARE(
            f.messages.texts().last(),
            QStringLiteral("Cost Divide Set To NO !\r\nOnly for One to One Measurement Item."));
        QCOMPARE(cleared.count(), 1);
    }

    void packageNeverWithinItself_data() { TestStore::addDialectRows(); }
    void packageNeverWithinItself() {
        QFETCH(SqlDialect, dialect);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        for (const char *package : {"PK1", "PK2", "PK3"})
            f.addItem(QLatin1String(package), "CP");
        f.addItem("C1");
        // PK3 holds PK2, which holds PK1 and C1.
        for (const auto &[package, component] :
             {std::pair{"PK2", "PK1"}, {"PK2", "C1"}, {"PK3", "PK2"}})
            f.exec("INSERT INTO MAS_STOCK_HM (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_HMPLUCODE, "
                   "M_HMLINKCODE, M_HMPLULINKID, M_QTY) VALUES (?, ?, ?, ?, ?, ?, 1)",
                   {package, package, QString(package) + u'-' + package, component, component,
                    QString(component) + u'-' + component});
        QVERIFY(f.locateItem("PK1-PK1"));
        Table &components = f.module->components();
        QVERIFY(components.insert());
        // Adding PK1 to itself, or adding PK2 or PK3, which already contain PK1, would make a
        // package hold itself. Each is refused with the same message.
        for (const char *itself : {"PK1", "PK2", "PK3"})
            QVERIFY2(!components.setValue("M_HMPLUCODE", QLatin1String(itself)), itself);
        QCOMPARE(f.messages.texts(), QStringList(3, PackageComponentRules::kContainsItself));
        // C1 holds no packages, so it is accepted.
        QVERIFY(components.setValue("M_HMPLUCODE", "C1"));
        QVERIFY(components.post());
    }

    void reorderLevelsWaitForTheItem() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("123");
        QVERIFY(f.locateItem("123-123"));
        Table &items = f.module->items();
        Table &levels = f.module->reorderLevels();
        QVERIFY(items.edit());
        // While the item is being edited, a reorder-level insert does nothing and shows no
        // message, unlike a price row, which posts the item.
        levels.insert();
        QCOMPARE(levels.state(), Table::State::Browse);
        QVERIFY(f.messages.entries().isEmpty());
        QVERIFY(items.post());

        QVERIFY(levels.insert());
        levels.setValue("M_STORE", "S001");
        QVERIFY(levels.post());
        // Posting stamps the creation and update dates and links the row to the item.
        QCOMPARE(f.count("MAS_STOCK_REORD", "M_PLULINKID = '123-123' AND M_DATE_CREATE IS NOT NULL "
                                            "AND M_DATE_UPDATE IS NOT NULL"),
                 1);
        // The store description is filled from the store code: S001 reads Head Shop.
        QCOMPARE(levels.text(ReorderLevelRules::kStoreDescription), QStringLiteral("Head Shop"));
    }
};

QTEST_GUILESS_MAIN(TestStockDetailRows)
#include "tst_stockdetailrows.moc"
