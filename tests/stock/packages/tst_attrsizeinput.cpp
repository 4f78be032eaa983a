/*
 * Checks that an attribute-and-size layout is read from the parent's grid definition, and that its
 * cells become package component rows or purchase-offer rows. Each test builds the matrix with
 * addMatrix, then drives AttrSizeInput through its layout, which writeComponents, ordinaryPrices
 * and writeOfferItems all take. Cells are indexed by attribute row first, then by size column.
 */
#include "stock/packages/MatrixFixture.h"

#include "stock/details/PackageComponentRules.h"
#include "stock/packages/AttrSizeInput.h"

// The matrix input of an attribute-and-size item's children for packages and offers.
class TestAttrSizeInput : public QObject {
    Q_OBJECT

private slots:
    void packageQuantitiesReplaceTheParentsRows_data() { TestStore::addDialectRows(); }
    void packageQuantitiesReplaceTheParentsRows() {
        QFETCH(SqlDialect, dialect);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("PK", "CP");
        addMatrix(f);
        QVERIFY(f.locateItem("PK-PK"));
        SqlRunner sql(f.direct->database(), f.messages);
        AttrSizeInput input(sql, f.messages, "AS");
        const std::optional<AttrSizeInput::Layout> layout = input.layout();
        QVERIFY(layout);
        // The stored attribute text ends in a line break, yet only two attributes come back, so an
        // empty last line is not taken as an attribute.
        QCOMPARE(layout->attributes, QStringList({"Red", "Blue"}));
        QCOMPARE(layout->sizes, QStringList({"S", "M", "L"}));

        // Cell [0][0] is Red S and cell [1][1] is Blue M, whose children are AS-AS-001-001 and
        // AS-AS-002-002.
        QVERIFY(input.writeComponents(f.module->items(), *layout, {{2, 0, 0}, {0, 2, 0}}));
        QCOMPARE(f.count("MAS_STOCK_HM", "M_PLULINKID = 'PK-PK' AND M_HMPLUCODE = 'AS' AND "
                                         "M_QTY = 2 AND M_HMPLULINKID IN "
                                         "('AS-AS-001-001', 'AS-AS-002-002')"),
                 2);
        QVERIFY(input.writeComponents(f.module->items(), *layout, {{0, 0, 3}, {0, 0, 0}}));
        // A second write replaces the package's earlier rows, so only Red L (AS-003-001) remains.
        QCOMPARE(f.count("MAS_STOCK_HM"), 1);
        QCOMPARE(f.count("MAS_STOCK_HM", "M_HMLINKCODE = 'AS-003-001' AND M_QTY = 3"), 1);

        // A cell without its child writes nothing at all.
        QVERIFY(!input.writeComponents(f.module->items(), *layout, {{1, 0, 0}, {0, 0, 1}}));
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Plu Code Not Found !") +
                                                 "\r\nAttribute : Blue\r\nSize : L"});
        QCOMPARE(f.count("MAS_STOCK_HM", "M_HMLINKCODE = 'AS-003-001'"), 1);
    }

    void offerPricesOfMarkedCells() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        addMatrix(f);
        SqlRunner sql(f.direct->database(), f.messages);
        AttrSizeInput input(sql, f.messages, "AS");
        const AttrSizeInput::Layout layout = *input.layout();
        const AttrSizeInput::Cells<std::optional<double>> prices =
            input.ordinaryPrices(layout, "L1");
        QCOMPARE(prices.at(0).at(2), std::optional<double>(10.0));
        // Blue L has no child and L2 has no price rows, so both read as having no price.
        QCOMPARE(prices.at(1).at(2), std::optional<double>());
        QCOMPARE(input.ordinaryPrices(layout, "L2").at(0).at(0), std::optional<double>());

        QVERIFY(!input.writeOfferItems("PWP1", "", 1, layout, {}));
        QCOMPARE(f.messages.texts(),
                 QStringList{QStringLiteral("No Price Level !\r\nPlease define the price level.")});
        // Only the Red M cell holds a value, and the empty second row marks nothing, so one offer
        // row is written at quantity 4.
        QVERIFY(input.writeOfferItems("PWP1", "L1", 4, layout,
                                      {{std::nullopt, 8.0, std::nullopt}, {}}));
        QCOMPARE(f.count("MAS_STOCK_PURC_AMT", "M_CODE = 'PWP1' AND M_PLUCODE = 'AS' AND "
                                               "M_LINKCODE = 'AS-002-001' AND M_LEVEL = 'L1' AND "
                                               "M_PRICE = 8 AND M_QTY = 4"),
                 1);
        QCOMPARE(f.count("MAS_STOCK_PURC_AMT"), 1);
    }
};

QTEST_GUILESS_MAIN(TestAttrSizeInput)
#include "tst_attrsizeinput.moc"
