/*
 * Checks package pricing in two steps. Each data row builds one PackagePriceLine per component
 * from a level price, a quantity and the settings, and compares that line's total price. It then
 * compares the sum that packagePrice returns. Settings come from twoDecimalPricing with only the
 * amount picture replaced per row, so one row can check the sum at three decimals.
 */
#include "stock/prices/PackagePrice.h"

#include "stock/prices/PricingFixture.h"

#include <QTest>

class TestPackagePrice : public QObject {
    Q_OBJECT

private slots:
    void packagePrice_data();
    void packagePrice();
};

void TestPackagePrice::packagePrice_data() {
    QTest::addColumn<QString>("amountPicture");
    QTest::addColumn<QList<double>>("levelPrices");
    QTest::addColumn<QList<double>>("quantities");
    QTest::addColumn<QList<double>>("totalPrices");
    QTest::addColumn<double>("expected");

    using List = QList<double>;
    QTest::newRow("two components")
        << "0.00" << List{1.25, 3.00} << List{2, 1} << List{2.50, 3.00} << 5.50;
    // The expected total 3.78 equals 1.26 × 3, so the unit price 1.255 is brought to the amount
    // decimals before multiplying, not after (1.255 × 3 = 3.765).
    QTest::newRow("unit price at the amount decimals")
        << "0.00" << List{1.255} << List{3} << List{3.78} << 3.78;
    QTest::newRow("component without a price on the level")
        << "0.00" << List{0.0, 2.00} << List{1, 1} << List{0.0, 2.00} << 2.00;
    QTest::newRow("sum without binary noise")
        << "0.000" << List{0.1, 0.2} << List{1, 1} << List{0.1, 0.2} << 0.3;
}

void TestPackagePrice::packagePrice() {
    QFETCH(QString, amountPicture);
    QFETCH(QList<double>, levelPrices);
    QFETCH(QList<double>, quantities);
    QFETCH(QList<double>, totalPrices);
    QFETCH(double, expected);

    PricingSettings settings = twoDecimalPricing();
    settings.pictures.amount = NumberPicture::fromPicture(amountPicture);
    QList<PackagePriceLine> lines;
    // The four lists are indexed in step, so every column of a data row needs as many entries as
    // levelPrices.
    for (qsizetype i = 0; i < levelPrices.size(); ++i) {
        lines << packagePriceLine(levelPrices[i], quantities[i], settings);
        QCOMPARE(lines.last().totalPrice, totalPrices[i]);
    }
    // Exact: the dialog shows the sum, and 0.1 + 0.2 must not come out as 0.30000000000000004.
    QVERIFY2(::packagePrice(lines) == expected,
             qPrintable(QString::number(::packagePrice(lines), 'g', 17)));
}

QTEST_GUILESS_MAIN(TestPackagePrice)
#include "tst_packageprice.moc"
