/*
 * Checks the four-tax rules as pure functions over flag arrays, then runs the column switch
 * against a real MAS_STOCK table in each SQL dialect. The data-driven pair feeds each tax pattern
 * through allowed, invalidMessage and switchedOnValue. The store tests seed items through a
 * StockFixture, call switchColumn with a tax index, an on/off value, a tax system, a filter and a
 * progress object, and then read the rows back with count and scalar.
 */
#include "../StockFixture.h"

#include "core/Progress.h"
#include "stock/variants/StockTaxableRules.h"
#include "support/StoppingProgress.h"

// TaxFlags must be declared as a metatype so that addColumn and QFETCH can carry it as a test
// column.
Q_DECLARE_METATYPE(TaxFlags)

namespace {

// Reads exactly four characters, one per tax in order, so the pattern must be at least four long;
// 'T' sets a flag and any other letter clears it, e.g. "TFFT" gives taxes 1 and 4 on.
TaxFlags flags(const char *pattern) {
    TaxFlags result{};
    for (size_t tax = 0; tax < 4; ++tax)
        result[tax] = pattern[tax] == 'T';
    return result;
}

} // namespace

// The tax combinations the four-tax system allows, and switching a tax column over the items.
class TestStockTaxableRules : public QObject {
    Q_OBJECT

private slots:
    // Allowed rows are none, tax 1 alone, tax 3 alone, taxes 1 and 2, and taxes 1 and 4; every
    // other listed mix carries a refusal and a switchedOn of "FFFF", so no tax may be switched on
    // from a refused state.
    void combinations_data() {
        QTest::addColumn<TaxFlags>("taxes");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("switchedOn"); // what each column becomes when switched on
        const QString prefix = QStringLiteral("Invalid Canadian Tax : ");
        // With no tax on, any single tax may be switched on, giving "TTTT".
        QTest::newRow("none") << flags("FFFF") << ""
                              << "TTTT";
        QTest::newRow("tax 1") << flags("TFFF") << ""
                               << "TTTT";
        // From tax 3 alone only tax 1 may join it; taxes 2 and 4 stay off, while tax 3 keeps its
        // own T.
        QTest::newRow("tax 3") << flags("FFTF") << ""
                               << "TFTF";
        QTest::newRow("tax 1 and 2") << flags("TTFF") << ""
                                     << "TTFF";
        QTest::newRow("tax 1 and 4") << flags("TFFT") << ""
                                     << "TFFT";
        QTest::newRow("tax 2 and 3") << flags("FTTF") << prefix + "TAX 2,Tax 3"
                                     << "FFFF";
        QTest::newRow("tax 2 and 4") << flags("FTFT") << prefix + "TAX 2,Tax 4"
                                     << "FFFF";
        QTest::newRow("tax 3 and 4") << flags("FFTT") << prefix + "TAX 3,Tax 4"
                                     << "FFFF";
        QTest::newRow("tax 1, 2 and 3") << flags("TTTF") << prefix + "Tax 1,TAX 2,Tax 3"
                                        << "FFFF";
        QTest::newRow("tax 2, 3 and 4") << flags("FTTT") << prefix + "Tax 2,TAX 3,Tax 4"
                                        << "FFFF";
        // Even with all four on, the expected refusal names only taxes 1, 2 and 3.
        QTest::newRow("all four") << flags("TTTT") << prefix + "Tax 1,TAX 2,Tax 3"
                                  << "FFFF";
    }
    // Comparing allowed with an empty refusal ties the two functions together. switchedOnValue is
    // always asked with the original flags, so each column is judged on its own; the copy only
    // holds that one answer for the comparison.
    void combinations() {
        QFETCH(TaxFlags, taxes);
        QFETCH(QString, refusal);
        QFETCH(QString, switchedOn);
        QCOMPARE(StockTaxableRules::allowed(taxes), refusal.isEmpty());
        QCOMPARE(StockTaxableRules::invalidMessage(taxes), refusal);
        for (int tax = 0; tax < 4; ++tax) {
            TaxFlags on = taxes;
            on[size_t(tax)] = StockTaxableRules::switchedOnValue(tax, taxes);
            QCOMPARE(on[size_t(tax)] ? 'T' : 'F', switchedOn.at(tax).toLatin1());
        }
    }

    // Switching on under four taxes keeps each row allowed, in one statement over the filtered
    // items; a code with a quote is a value like any other.
    void switchingAColumn_data() { TestStore::addDialectRows(); }
    // Items 1 and 2 get tax 3 on and the brand O'B; item 3 gets the brand, tax 3 off and a null
    // M_UPDATE. Switching tax 2 on under four taxes may reach item 3 only, because taxes 2 and 3
    // together are refused. Tax 3 is then switched off on every matching item, and a brand no item
    // has leaves tax 1 untouched.
    void switchingAColumn() {
        QFETCH(SqlDialect, dialect);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("1");
        f.addItem("2");
        f.addItem("3");
        // The doubled quote is SQL escaping, so the stored brand is O'B, matching the filter's raw
        // value.
        f.exec("UPDATE MAS_STOCK SET M_TAX3 = 'T', M_BRAND = 'O''B' WHERE M_PLUCODE IN ('1', '2')");
        f.exec("UPDATE MAS_STOCK SET M_BRAND = 'O''B', M_UPDATE = NULL WHERE M_PLUCODE = '3'");
        SqlRunner sql(f.direct->database(), f.messages);
        StockTaxableRules::Filter filter{true, "O'B", {}, {}, {}};
        NullProgress progress;

        QVERIFY(
            StockTaxableRules::switchColumn(sql, 1, true, TaxSystem::FourTaxes, filter, progress));
        // One row only: item 3, the single matching item with tax 3 off.
        QCOMPARE(f.count("MAS_STOCK", "M_TAX2 = 'T'"), 1);
        QCOMPARE(f.scalar("SELECT M_TAX2 FROM MAS_STOCK WHERE M_PLUCODE = '3'").toString(),
                 QStringLiteral("T"));
        // The switched row gets a fresh M_UPDATE, so the null set above must be gone.
        QVERIFY(!f.scalar("SELECT M_UPDATE FROM MAS_STOCK WHERE M_PLUCODE = '3'").isNull());

        QVERIFY(
            StockTaxableRules::switchColumn(sql, 2, false, TaxSystem::FourTaxes, filter, progress));
        QCOMPARE(f.count("MAS_STOCK", "M_TAX3 = 'T'"), 0);
        // With the brand "other" the filter matches no item, so nothing changes even though
        // switching tax 1 on is allowed.
        filter.brand = "other";
        QVERIFY(
            StockTaxableRules::switchColumn(sql, 0, true, TaxSystem::ThreeTaxes, filter, progress));
        QCOMPARE(f.count("MAS_STOCK", "M_TAX1 = 'T'"), 0);
        // None of the three switches may report a message.
        QCOMPARE(f.messages.texts(), QStringList());
    }

    // Written in batches by link id, every listed item is switched once, item "0" never; a stop
    // keeps the batches written before it.
    void switchingInBatches_data() { TestStore::addDialectRows(); }
    // Six items and a batch size of 2, the last argument. Item "0" is never switched, so five rows
    // turn tax 4 on. A StoppingProgress then stops the switch-off part way: switchColumn returns
    // false, and the test expects two items to still have tax 4 on.
    void switchingInBatches() {
        QFETCH(SqlDialect, dialect);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        for (const char *plu : {"0", "1", "2", "3", "4", "5"})
            f.addItem(plu);
        SqlRunner sql(f.direct->database(), f.messages);
        NullProgress progress;

        QVERIFY(
            StockTaxableRules::switchColumn(sql, 3, true, TaxSystem::FourTaxes, {}, progress, 2));
        // Five of six: every item except "0".
        QCOMPARE(f.count("MAS_STOCK", "M_TAX4 = 'T'"), 5);
        QCOMPARE(f.count("MAS_STOCK", "M_PLUCODE = '0' AND M_TAX4 = 'T'"), 0);

        StoppingProgress stop(2); // after the first batch
        // The stop makes switchColumn return false, while rows already written stay changed.
        QVERIFY(!StockTaxableRules::switchColumn(sql, 3, false, TaxSystem::FourTaxes, {}, stop, 2));
        QCOMPARE(f.count("MAS_STOCK", "M_TAX4 = 'T'"), 2);
        QCOMPARE(f.messages.texts(), QStringList());
    }
};

// Nothing here shows a widget, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestStockTaxableRules)
#include "tst_stocktaxablerules.moc"
