/*
 * Checks formatNumber, which renders a double through a picture string. '0' forces a digit, '#'
 * allows one, ',' asks for thousands grouping, and the count of places after '.' sets the
 * decimals. The rows cover rounding of ties, padding, grouping, negatives and very large values.
 */
#include "core/NumberFormat.h"

#include <QTest>

class TestNumberFormat : public QObject {
    Q_OBJECT

private slots:
    void formatNumber_data();
    void formatNumber();
};

void TestNumberFormat::formatNumber_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("expected");

    // As a double, 2.675 is stored slightly below 2.675, yet the expected result still rounds the
    // tie up to 2.68.
    QTest::newRow("decimal tie rounds up") << 2.675 << "0.00"
                                           << "2.68";
    QTest::newRow("pads decimals") << 0.5 << "##0.000"
                                   << "0.500";
    QTest::newRow("four decimals") << 12.3456 << "0.0000"
                                   << "12.3456";
    QTest::newRow("grouped amount") << 1234567.891 << "#,##0.00"
                                    << "1,234,567.89";
    QTest::newRow("grouped whole number") << 1234567.0 << "#,###,##0"
                                          << "1,234,567";
    QTest::newRow("grouping below a thousand") << 100.0 << "#,##0"
                                               << "100";
    // Rounding 999.995 to two decimals carries into 1000.00, which then gains a group separator.
    QTest::newRow("rounding carries into a group") << 999.995 << "#,##0.00"
                                                   << "1,000.00";
    QTest::newRow("negative grouped") << -1234.5 << "#,##0.00"
                                      << "-1,234.50";
    // Ties round away from zero, so -2.5 becomes -3.
    QTest::newRow("negative tie away from zero") << -2.5 << "##0"
                                                 << "-3";
    // A value that rounds to zero prints without a minus sign.
    QTest::newRow("rounds to zero without minus") << -0.001 << "0.00"
                                                  << "0.00";
    // No '0' stands before the point, so a zero integer part is dropped.
    QTest::newRow("optional digits only") << 0.5 << "#.00"
                                          << ".50";
    QTest::newRow("forced digits") << 7.0 << "000"
                                   << "007";
    QTest::newRow("optional digits grow") << 123.0 << "#0.00"
                                          << "123.00";
    // 1e15 prints in full with five separators and no exponent form.
    QTest::newRow("large value") << 1e15 << "#,##0"
                                 << "1,000,000,000,000,000";
}

void TestNumberFormat::formatNumber() {
    QFETCH(double, value);
    QFETCH(QString, picture);
    QFETCH(QString, expected);

    // The scope operator calls the free function, which the slot of the same name hides.
    QCOMPARE(::formatNumber(value, picture), expected);
}

QTEST_GUILESS_MAIN(TestNumberFormat)
#include "tst_numberformat.moc"
