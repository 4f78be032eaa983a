/*
 * Tests RoundToMode and the roundValue wrapper. The rows show that position is a power of ten (-2
 * hundredths, 0 units, 1 tens). The mode selects the direction: 0 nearest with ties away from
 * zero, 1 toward minus infinity, 2 toward plus infinity, 3 toward zero. RoundToMode signals
 * failure by returning false and leaves its output untouched. roundValue returns the input
 * unchanged when disabled or when rounding fails, and it differs from RoundToMode on negative
 * ties. Results are compared as shortest decimal text, so a double such as 2.675, which is stored
 * just below 2.675, must still be treated as a decimal tie.
 */
#include "core/Rounding.h"

#include <QLocale>
#include <QTest>

#include <limits>

namespace {

// Exact comparison through the shortest text, so a failure reads "2.67" vs "2.68".
QString shortest(double value) {
    // FloatingPointShortest gives the fewest digits that convert back to the same double, so the
    // comparison stays exact while reading as a decimal.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

} // namespace

class TestRounding : public QObject {
    Q_OBJECT

private slots:
    void roundToMode_data();
    void roundToMode();
    void roundToModeFailure_data();
    void roundToModeFailure();
    void roundValue_data();
    void roundValue();
};

void TestRounding::roundToMode_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");

    // Each tie value here is stored slightly off its decimal half in binary, yet every row expects
    // the result rounded away from zero.
    QTest::newRow("nearest tie 10.005") << 10.005 << -2 << 0 << "10.01";
    QTest::newRow("nearest tie 2.675") << 2.675 << -2 << 0 << "2.68";
    QTest::newRow("nearest tie 1.005") << 1.005 << -2 << 0 << "1.01";
    QTest::newRow("nearest tie 0.285") << 0.285 << -2 << 0 << "0.29";
    QTest::newRow("nearest tie 1.115") << 1.115 << -2 << 0 << "1.12";
    QTest::newRow("nearest negative tie away from zero") << -2.675 << -2 << 0 << "-2.68";
    QTest::newRow("nearest below half") << 1.234 << -2 << 0 << "1.23";
    QTest::newRow("nearest units") << 2.5 << 0 << 0 << "3";
    QTest::newRow("nearest tens") << 15.0 << 1 << 0 << "20";
    // 4 is below half of a tens step, so every digit is dropped and the result is 0.
    QTest::newRow("nearest tens, all digits dropped") << 4.0 << 1 << 0 << "0";
    QTest::newRow("nearest below one step") << 0.007 << -2 << 0 << "0.01";
    // Fourteen significant digits still round correctly at hundredths, so the scaling step must
    // not lose the cents.
    QTest::newRow("nearest large value") << 123456789012.345 << -2 << 0 << "123456789012.35";

    QTest::newRow("down positive") << 1.239 << -2 << 1 << "1.23";
    // Down means toward minus infinity, so a negative value gains magnitude: -1.231 becomes -1.24.
    QTest::newRow("down negative") << -1.231 << -2 << 1 << "-1.24";
    QTest::newRow("down tens") << 19.0 << 1 << 1 << "10";
    // Even a value smaller than one step moves a full step down: -0.004 becomes -0.01, not 0.
    QTest::newRow("down negative below the step") << -0.004 << -2 << 1 << "-0.01";

    QTest::newRow("up positive") << 10.001 << -2 << 2 << "10.01";
    QTest::newRow("up negative") << -1.239 << -2 << 2 << "-1.23";
    QTest::newRow("up tenths") << 12.31 << -1 << 2 << "12.4";
    // Any positive remainder rounds up by a whole step, so 0.04 at tens becomes 10.
    QTest::newRow("up far below the step") << 0.04 << 1 << 2 << "10";

    QTest::newRow("truncate positive") << 1.239 << -2 << 3 << "1.23";
    QTest::newRow("truncate negative") << -1.239 << -2 << 3 << "-1.23";
    // Truncating toward zero drops -0.004 entirely, and the text must read "0" without a sign.
    QTest::newRow("truncate to zero is not negative") << -0.004 << -2 << 3 << "0";

    // 1.1 is not exactly representable, yet rounding up at hundredths must not push it to 1.11.
    QTest::newRow("already exact") << 1.1 << -2 << 2 << "1.1";
}

void TestRounding::roundToMode() {
    QFETCH(double, value);
    QFETCH(int, position);
    QFETCH(int, mode);
    QFETCH(QString, expected);

    double result = 0.0;
    QVERIFY(RoundToMode(value, position, mode, &result));
    QCOMPARE(shortest(result), expected);
}

void TestRounding::roundToModeFailure_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("mode");

    QTest::newRow("not a number") << NaN << -2 << 0;
    QTest::newRow("infinity") << -Infinity << -2 << 0;
    QTest::newRow("unknown mode") << 1.5 << -2 << 4;
    // A position of 400 gives a power of ten outside the double range.
    QTest::newRow("absurd position") << 1.5 << 400 << 0;
    // Rounding the largest double up at 10^308 would exceed the range, so the call must report
    // failure.
    QTest::newRow("overflow") << std::numeric_limits<double>::max() << 308 << 2;
}

void TestRounding::roundToModeFailure() {
    QFETCH(double, value);
    QFETCH(int, position);
    QFETCH(int, mode);

    // Starting from 7.0 proves that a failed call leaves the output unwritten.
    double result = 7.0;
    QVERIFY(!RoundToMode(value, position, mode, &result));
    QCOMPARE(result, 7.0);
}

void TestRounding::roundValue_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("expected");

    QTest::newRow("nearest 2.675") << 2.675 << -2 << 0 << true << "2.68";
    QTest::newRow("nearest 1.005") << 1.005 << -2 << 0 << true << "1.01";
    QTest::newRow("nearest 10.005") << 10.005 << -2 << 0 << true << "10.01";
    QTest::newRow("nearest tenths") << 12.34 << -1 << 0 << true << "12.3";
    QTest::newRow("nearest units") << 2.5 << 0 << 0 << true << "3";
    QTest::newRow("nearest tens") << 15.0 << 1 << 0 << true << "20";
    // The upward nudge turns a negative tie toward zero.
    QTest::newRow("nearest negative tie") << -2.675 << -2 << 0 << true << "-2.67";

    QTest::newRow("down positive") << 1.239 << -2 << 1 << true << "1.23";
    QTest::newRow("down negative") << -1.231 << -2 << 1 << true << "-1.24";
    // Exact values stay put in the directed modes: -10 is not moved a step by down, up or
    // truncate.
    QTest::newRow("down exact negative stays") << -10.0 << -2 << 1 << true << "-10";

    QTest::newRow("up past the step") << 10.001 << -2 << 2 << true << "10.01";
    QTest::newRow("up exact stays") << 1.10 << -2 << 2 << true << "1.1";
    QTest::newRow("up exact negative stays") << -10.0 << -2 << 2 << true << "-10";
    QTest::newRow("up negative") << -1.239 << -2 << 2 << true << "-1.23";
    QTest::newRow("up tens") << 11.0 << 1 << 2 << true << "20";

    QTest::newRow("truncate positive") << 1.239 << -2 << 3 << true << "1.23";
    // 1.2399995 truncates to 1.24 because it lies within a millionth of the next step, so a
    // tolerance is applied before truncating.
    QTest::newRow("truncate within a millionth of the step")
        << 1.2399995 << -2 << 3 << true << "1.24";
    QTest::newRow("truncate negative") << -1.239 << -2 << 3 << true << "-1.23";
    QTest::newRow("truncate exact negative stays") << -10.0 << -2 << 3 << true << "-10";

    QTest::newRow("disabled") << 2.675 << -2 << 0 << false << "2.675";
    // At a step of 10^-6, a nudge applied to zero could itself round up to 0.000001; the result
    // must remain 0.
    QTest::newRow("zero, where the nudge alone would show") << 0.0 << -6 << 2 << true << "0";
    // Mode 9 is unknown, so rounding fails and roundValue hands back the input.
    QTest::newRow("failure leaves the value") << 2.675 << -2 << 9 << true << "2.675";
    // NaN passes through unchanged rather than becoming a number.
    QTest::newRow("not a number") << NaN << -2 << 0 << true << "nan";
}

void TestRounding::roundValue() {
    QFETCH(double, value);
    QFETCH(int, digits);
    QFETCH(int, mode);
    QFETCH(bool, enabled);
    QFETCH(QString, expected);

    // Qualified with :: because the unqualified name would find this test slot, which is also
    // called roundValue.
    QCOMPARE(shortest(::roundValue(value, digits, mode, enabled)), expected);
}

QTEST_GUILESS_MAIN(TestRounding)
#include "tst_rounding.moc"
