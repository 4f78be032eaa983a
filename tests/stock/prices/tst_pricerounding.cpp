/*
 * Checks roundByRule for each RoundingRule against the two rounding switches in PricingSettings.
 * It also checks how a picture string decides the decimals and the text of a formatted total.
 * roundingSettings turns one int per switch into a switch plus a method, so a single table column
 * sets both. The row names read the methods 0, 1, 2 and 3 as nearest, down, up and truncate.
 */
#include "stock/prices/PriceRounding.h"

#include <QTest>

class TestPriceRounding : public QObject {
    Q_OBJECT

private slots:
    void roundByRule_data();
    void roundByRule();
    void totalDisplay_data();
    void totalDisplay();
};

namespace {

constexpr int Off = -1; // a rounding switch that is off

// A switched-off method still gets RoundNearest, so the method field never holds Off. Only the
// switch tells the rule whether to round.
PricingSettings roundingSettings(int generalMethod, int priceMethod) {
    PricingSettings settings;
    settings.generalRoundingCalculation = generalMethod != Off;
    settings.generalRoundingMethod = generalMethod == Off ? RoundNearest : generalMethod;
    settings.priceRoundingCalculation = priceMethod != Off;
    settings.priceRoundingMethod = priceMethod == Off ? RoundNearest : priceMethod;
    return settings;
}

} // namespace

void TestPriceRounding::roundByRule_data() {
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("generalMethod");
    QTest::addColumn<int>("priceMethod");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");

    const int general = int(RoundingRule::General);
    const int price = int(RoundingRule::Price);
    const int fixed = int(RoundingRule::Fixed);

    QTest::newRow("general nearest") << general << 0 << Off << 2.675 << 2 << 2.68;
    QTest::newRow("general down") << general << 1 << Off << 2.679 << 2 << 2.67;
    QTest::newRow("general up") << general << 2 << Off << 10.001 << 2 << 10.01;
    QTest::newRow("general truncate") << general << 3 << Off << 1.239 << 2 << 1.23;
    QTest::newRow("general to units") << general << 0 << Off << 12.5 << 0 << 13.0;
    // The price switch is on with method 2 here, yet 10.001 comes back unchanged: a General rule
    // looks only at the general switch.
    QTest::newRow("general switched off") << general << Off << 2 << 10.001 << 2 << 10.001;
    QTest::newRow("price up") << price << Off << 2 << 10.001 << 2 << 10.01;
    QTest::newRow("price up, exact stays") << price << Off << 2 << 10.0 << 2 << 10.0;
    QTest::newRow("price down") << price << Off << 1 << 10.007 << 2 << 10.0;
    QTest::newRow("price switched off") << price << 2 << Off << 10.001 << 2 << 10.001;
    // Fixed rounds to nearest even with both switches off, and the row expects 1.01 although the
    // double nearest 1.005 lies slightly below it.
    QTest::newRow("fixed with both switches off") << fixed << Off << Off << 1.005 << 2 << 1.01;
    // Both methods set to up still give 1.0 from 1.001, so Fixed ignores the configured methods
    // entirely.
    QTest::newRow("fixed ignores the configured methods") << fixed << 2 << 2 << 1.001 << 2 << 1.0;
}

void TestPriceRounding::roundByRule() {
    QFETCH(int, rule);
    QFETCH(int, generalMethod);
    QFETCH(int, priceMethod);
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, expected);

    const double rounded = ::roundByRule(value, decimals, RoundingRule(rule),
                                         roundingSettings(generalMethod, priceMethod));
    QCOMPARE(rounded, expected);
}

void TestPriceRounding::totalDisplay_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("decimals"); // -1: the picture gives none
    QTest::addColumn<QString>("shown");

    // The shown text carries a group separator even for pictures without a comma, such as 0.00. At
    // no decimals 1234.5 shows as 1,235.
    QTest::newRow("two decimals") << "0.00" << 2 << "1,234.50";
    QTest::newRow("four decimals, grouped") << "#,##0.0000" << 4 << "1,234.5000";
    QTest::newRow("three decimals") << "0.000" << 3 << "1,234.500";
    QTest::newRow("one decimal") << "0.0" << 1 << "1,234.5";
    QTest::newRow("no decimals") << "#,##0" << 0 << "1,235";
    // A picture ending in its point, or one with only optional digits, gives no decimals, and
    // formatTotal then returns an empty string.
    QTest::newRow("point last") << "0." << -1 << "";
    QTest::newRow("optional digits only") << "#,###" << -1 << "";
}

void TestPriceRounding::totalDisplay() {
    QFETCH(QString, picture);
    QFETCH(int, decimals);
    QFETCH(QString, shown);

    // value_or(-1) lets the rows that expect no decimals compare against -1.
    QCOMPARE(totalDisplayDecimals(picture).value_or(-1), decimals);
    QCOMPARE(formatTotal(1234.5, picture), shown);
}

QTEST_GUILESS_MAIN(TestPriceRounding)
#include "tst_pricerounding.moc"
