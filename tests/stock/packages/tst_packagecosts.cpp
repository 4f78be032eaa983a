/*
 * Tests how a package's cost is summed from its components' costs times their quantities and
 * rounded to the cost picture. It also tests how PackageCosting and PackageUtilities save that sum
 * or spread it to price rows. The helpers write component rows straight into MAS_STOCK_HM and read
 * back the stored unit cost. Each test sets up items, links them, runs one class, then checks the
 * tables and the messages the fixture recorded. Price-row margins are checked on their own,
 * without a store.
 */
#include "stock/StockFixture.h"

#include "data/master/MasterFile.h"
#include "stock/details/PackageComponentRules.h"
#include "stock/packages/PackageCosting.h"
#include "stock/packages/PackageUtilities.h"

namespace {

// Writes one component row, using each code as its own link code, so the link ids take the form
// CODE-CODE.
void addComponent(StockFixture &f, const QString &package, const QString &component, double qty) {
    f.exec("INSERT INTO MAS_STOCK_HM (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_HMPLUCODE, "
           "M_HMLINKCODE, M_HMPLULINKID, M_QTY) VALUES (?, ?, ?, ?, ?, ?, ?)",
           {package, package, package + u'-' + package, component, component,
            component + u'-' + component, qty});
}

double unitCostOf(StockFixture &f, const QString &plu) {
    return f.scalar("SELECT M_UNITCOST FROM MAS_STOCK WHERE M_PLUCODE = ?", {plu}).toDouble();
}

} // namespace

// Package costs rolled up from their components, in the package window and the utilities.
class TestPackageCosts : public QObject {
    Q_OBJECT

private slots:
    void rollUp_data() {
        QTest::addColumn<QString>("costPicture");
        QTest::addColumn<QList<double>>("costs");
        QTest::addColumn<QList<double>>("quantities");
        QTest::addColumn<double>("expected");
        using List = QList<double>;
        // 1.234 x 2 + 0.5 x 3 = 3.968, which the two-decimal picture turns into 3.97.
        QTest::newRow("totals at the cost decimals")
            << "0.00" << List{1.234, 0.5} << List{2, 3} << 3.97;
        // In doubles, 0.1 + 0.2 is 0.30000000000000004, yet the sum must come back as exactly 0.3.
        QTest::newRow("four-decimal sum without binary noise")
            << "0.0000" << List{0.1, 0.2} << List{1, 1} << 0.3;
        // A package with no components still yields sums, at zero cost.
        QTest::newRow("no components") << "0.00" << List{} << List{} << 0.0;
    }
    void rollUp() {
        QFETCH(QString, costPicture);
        QFETCH(QList<double>, costs);
        QFETCH(QList<double>, quantities);
        QFETCH(double, expected);
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        f.settings.pricing.pictures.cost = NumberPicture::fromPicture(costPicture);
        QVERIFY(f.start());
        f.addItem("PK", "CP");
        for (int i = 0; i < costs.size(); ++i) {
            const QString component = QStringLiteral("C%1").arg(i);
            f.addItem(component, "NM", costs.at(i));
            addComponent(f, "PK", component, quantities.at(i));
        }
        SqlRunner sql(f.direct->database(), f.messages);
        PackageCosting costing(sql, f.settings.pricing);
        const std::optional<PackageCosts> sums = costing.sums("PK-PK");
        QVERIFY(sums);
        // The exact == and the 17-digit message expose any leftover binary noise that QCOMPARE's
        // fuzzy double match would hide.
        QVERIFY2(sums->unitCost == expected, qPrintable(QString::number(sums->unitCost, 'g', 17)));
    }

    // The sum is told and saved through the item's own post, which logs the change.
    void packageWindowSavesTheRolledUpCost() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        f.settings.stockLog = true;
        QVERIFY(f.start());
        // PK starts at unit cost 1, which stays in place when the save question is answered no.
        f.addItem("PK", "HM", 1);
        f.addItem("C1", "NM", 1.234);
        f.addItem("C2", "NM", 0.5);
        addComponent(f, "PK", "C1", 2);
        addComponent(f, "PK", "C2", 3);
        QVERIFY(f.locateItem("PK-PK"));
        SqlRunner sql(f.direct->database(), f.messages);
        PackageCosting costing(sql, f.settings.pricing);

        // Answering no leaves the stored cost at 1 and makes the call report false.
        f.messages.answer(false);
        QVERIFY(!costing.recalculateUnitCost(f.module->items(), f.messages));
        QCOMPARE(unitCostOf(f, "PK"), 1.0);
        f.messages.answer(true);
        QVERIFY(costing.recalculateUnitCost(f.module->items(), f.messages));
        QCOMPARE(unitCostOf(f, "PK"), 3.97);
        // A component's cost changes: the next roll-up follows it.
        f.exec("UPDATE MAS_STOCK SET M_UNITCOST = 2 WHERE M_PLUCODE = 'C1'");
        f.messages.answer(true);
        QVERIFY(costing.recalculateUnitCost(f.module->items(), f.messages));
        // 2 x 2 + 0.5 x 3 = 5.5, which the question shows as 5.50 through the cost picture.
        QCOMPARE(unitCostOf(f, "PK"), 5.5);
        const QString question =
            QStringLiteral("Package Cost Is %1\r\nDo you Want To Save It Into The Unit Cost ?");
        // The question is asked on every call, including the first one that was declined.
        QCOMPARE(f.messages.texts(),
                 QStringList({question.arg("3.97"), question.arg("3.97"), question.arg("5.50")}));
        // The old unit cost holds the value that was saved before the last roll-up.
        QCOMPARE(f.count("MAS_STOCK", "M_PLUCODE = 'PK' AND M_UNITCOST_OLD = 3.97"), 1);
    }

    void onlyAPackageRollsUp() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("NM1");
        QVERIFY(f.locateItem("NM1-NM1"));
        SqlRunner sql(f.direct->database(), f.messages);
        PackageCosting costing(sql, f.settings.pricing);
        // The refusal is judged on the located item, which is not a package.
        QVERIFY(!costing.recalculateUnitCost(f.module->items(), f.messages));
        QCOMPARE(
            f.messages.texts(),
            QStringList{QStringLiteral("Not A Package Item !\r\nRe-calculate unit cost denied.")});
    }

    void priceRowMargins_data() {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("unitCost");
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("profit");
        QTest::addColumn<double>("markup");
        QTest::addColumn<double>("markdown");
        // The cost is unitCost x qty = 8, so profit is 10 - 8 = 2, markup is 2 / 8 = 25% and
        // markdown is 2 / 10 = 20%.
        QTest::newRow("profitable") << 10.0 << 2.0 << 4.0 << 2.0 << 25.0 << 20.0;
        // A cost of 6 exceeds the price of 5, so profit is -1 and markup is -1 / 6 = -16.67% at
        // the rate picture. Markdown is expected at 0 rather than -20.
        QTest::newRow("below cost") << 5.0 << 3.0 << 2.0 << -1.0 << -16.67 << 0.0;
        // With no cost, the expected markup is 100 and markdown is 0, even though profit equals
        // the price.
        QTest::newRow("no cost") << 5.0 << 0.0 << 1.0 << 5.0 << 100.0 << 0.0;
    }
    void priceRowMargins() {
        QFETCH(double, price);
        QFETCH(double, unitCost);
        QFETCH(double, qty);
        QFETCH(double, profit);
        QFETCH(double, markup);
        QFETCH(double, markdown);
        PricingSettings pricing;
        pricing.pictures.amount = NumberPicture::fromPicture(QStringLiteral("0.00"));
        pricing.pictures.cost = NumberPicture::fromPicture(QStringLiteral("0.00"));
        pricing.pictures.rate = NumberPicture::fromPicture(QStringLiteral("0.00"));
        pricing.generalRoundingCalculation = true;
        const PackageRowMargins margins = packageRowMargins(price, unitCost, qty, pricing);
        QCOMPARE(margins.profit, profit);
        QCOMPARE(margins.markup, markup);
        QCOMPARE(margins.markdown, markdown);
    }

    // Each ticked package gets its costs, its cost log and its price rows in one go.
    void utilitiesUpdateThePackagesCosts_data() { TestStore::addDialectRows(); }
    void utilitiesUpdateThePackagesCosts() {
        QFETCH(SqlDialect, dialect);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        f.settings.stockLog = true;
        f.settings.pricing.generalRoundingCalculation = true;
        QVERIFY(f.start());
        f.addItem("PK", "CP", 1);
        f.addItem("C1", "NM", 1.5);
        // C1's order cost (1.25) differs from its unit cost (1.5), so each update mode can be told
        // apart.
        f.exec("UPDATE MAS_STOCK SET M_ORDERCOST = 1.25 WHERE M_PLUCODE = 'C1'");
        addComponent(f, "PK", "C1", 4);
        f.exec("INSERT INTO MAS_STOCK_PRICE (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_LEVEL, M_QTY, "
               "M_OFQTY, M_PRICE, M_SUBTOTAL, M_TAX_RATE, M_TAX_INCLUSIVE, M_MIX_MATCH) "
               "VALUES ('PK', 'PK', 'PK-PK', 'L1', 1, 1, 5, 5, 0, 'F', 'N')");
        PackageUtilities utilities(*f.direct, f.messages, f.settings, f.user);

        // Order mode puts 1.25 x 4 = 5 into the order cost and leaves PK's unit cost at 1.
        QVERIFY(utilities.updateCosts({"PK-PK"}, PackageUtilities::Costs::Order));
        QCOMPARE(f.count("MAS_STOCK", "M_PLUCODE = 'PK' AND M_UNITCOST = 1 AND M_ORDERCOST = 5 "
                                      "AND M_UPDATE IS NOT NULL"),
                 1);
        // Both mode sets the unit cost to 1.5 x 4 = 6 and records the old cost 1, the source text
        // and the user.
        QVERIFY(utilities.updateCosts({"PK-PK"}, PackageUtilities::Costs::Both));
        QCOMPARE(unitCostOf(f, "PK"), 6.0);
        QCOMPARE(f.count("MAS_STOCK", "M_PLUCODE = 'PK' AND M_UNITCOST_OLD = 1 AND "
                                      "M_UNITCOST_FROM = 'Packaging Utilities' AND M_USER = "
                                      "'ADMIN' AND M_UPDATE_COST IS NOT NULL"),
                 1);
        QVERIFY(f.scalar("SELECT M_COST_MEMO FROM MAS_STOCK_LOG WHERE M_PLULINKID = 'PK-PK'")
                    .toString()
                    .contains(QStringLiteral("Packaging Utilities")));
        // Sold below its new cost: no mark-down.
        QCOMPARE(f.count("MAS_STOCK_PRICE", "M_PROFIT = -1 AND M_MARKUP = -16.67 AND "
                                            "M_MARKDOWN = 0"),
                 1);
        // The price row's margins match the below-cost case above: a price of 5 against the new
        // cost of 6 x qty 1. No step raised any message.
        QCOMPARE(f.messages.texts(), QStringList());
    }

    void utilitiesPutTheItemIntoAPackage_data() { TestStore::addDialectRows(); }
    void utilitiesPutTheItemIntoAPackage() {
        QFETCH(SqlDialect, dialect);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("PK", "HM");
        // Only PK exists at this point, so only PK gets the cost-divide flag.
        f.exec("UPDATE MAS_STOCK SET M_COST_EFFECT = 'T'");
        f.addItem("OUTER", "CP");
        f.addItem("C0", "NM");
        f.addItem("C1", "NM");
        addComponent(f, "PK", "C0", 1);
        // OUTER holds PK, which sets up the refused nesting further down.
        addComponent(f, "OUTER", "PK", 1);
        PackageUtilities utilities(*f.direct, f.messages, f.settings, f.user);
        using Link = PackageUtilities::Link;

        QVERIFY(f.locateItem("C1-C1"));
        // C0 is not a package, so linking into it is refused with Plu Code Not Found.
        QCOMPARE(utilities.link("C0", f.module->items(), 1), Link::Refused);
        QCOMPARE(utilities.link("PK", f.module->items(), 2.5), Link::Added);
        // Linking C1 into PK a second time is refused as already linked.
        QCOMPARE(utilities.link("PK", f.module->items(), 1), Link::Refused);
        QCOMPARE(f.count("MAS_STOCK_HM", "M_PLULINKID = 'PK-PK' AND M_HMPLUCODE = 'C1' AND "
                                         "M_HMLINKCODE = 'C1' AND M_HMPLULINKID = 'C1-C1' AND "
                                         "M_QTY = 2.5 AND M_LINKCODE = 'PK'"),
                 1);
        // Its second component ends the package's cost divide.
        QCOMPARE(f.count("MAS_STOCK", "M_PLUCODE = 'PK' AND M_COST_EFFECT = 'F'"), 1);
        // A package never goes into one it holds.
        QVERIFY(f.locateItem("OUTER-OUTER"));
        // Putting OUTER into PK would make PK hold a package that holds PK.
        QCOMPARE(utilities.link("PK", f.module->items(), 1), Link::Refused);
        QCOMPARE(f.messages.texts(), QStringList({QStringLiteral("Plu Code Not Found !"),
                                                  QStringLiteral("Plu Code Linked !"),
                                                  PackageComponentRules::kContainsItself}));
        // Lists the packages that hold C1, together with the quantity just linked.
        const std::optional<QList<PackageHolding>> holding = utilities.packagesOf("C1-C1");
        QVERIFY(holding);
        QCOMPARE(holding->size(), 1);
        QCOMPARE(holding->first().pluCode, QStringLiteral("PK"));
        QCOMPARE(holding->first().qty, 2.5);
    }

    void utilitiesTakeTheItemOut() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        // PK starts at 9 and holds one each of C1 (cost 2) and C2 (cost 3).
        f.addItem("PK", "CP", 9);
        f.addItem("C1", "NM", 2);
        f.addItem("C2", "NM", 3);
        addComponent(f, "PK", "C1", 1);
        addComponent(f, "PK", "C2", 1);
        // GONE has no item, so its entry only raises a message, while PK's link is still removed.
        const QList<PackageHolding> packages = {{"PK", "", "PK-PK", 1, 9, 0},
                                                {"GONE", "", "GONE-GONE", 1, 0, 0}};

        // Without the delete right, no component is unlinked.
        f.rights.remove(StockRight::kDelete);
        PackageUtilities refused(*f.direct, f.messages, f.settings, f.user);
        QVERIFY(!refused.unlink(packages, "C1-C1"));
        QCOMPARE(f.count("MAS_STOCK_HM"), 2);

        f.rights.insert(StockRight::kDelete);
        PackageUtilities utilities(*f.direct, f.messages, f.settings, f.user);
        QVERIFY(utilities.unlink(packages, "C1-C1"));
        QCOMPARE(f.count("MAS_STOCK_HM"), 1);
        // With C1 gone, PK's cost is summed again from C2 alone: 3 x 1 = 3.
        QCOMPARE(unitCostOf(f, "PK"), 3.0);
        QCOMPARE(
            f.messages.texts(),
            QStringList({QStringLiteral("Delete Denied !\r\n\r\nUser Not Allow To Delete Record"),
                         QStringLiteral("Plu Code Not Found !") + "\r\nPlu Code : GONE"}));

        // A quantity of 2 for C2 gives 3 x 2 = 6.
        QVERIFY(utilities.changeQuantity("PK-PK", "C2-C2", 2));
        QCOMPARE(unitCostOf(f, "PK"), 6.0);
    }
};

QTEST_GUILESS_MAIN(TestPackageCosts)
#include "tst_packagecosts.moc"
