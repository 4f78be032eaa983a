/*
 * Checks VoucherNumbering, which turns voucher settings and the "Add by Range" inputs into either
 * a refusal text or a run of voucher IDs. The numbers test builds a numbering from a prefix, a
 * fixed reference, an amount, a total of "1" and a quantity. It expects no refusal and collects
 * number(k) for k from 1 to quantity(). The refusals test only compares refusal() with the
 * expected text.
 */
#include "masters/voucher/VoucherNumbering.h"

#include <QTest>

// Lets QTest data columns and QFETCH carry these two types.
Q_DECLARE_METATYPE(VoucherSettings)
Q_DECLARE_METATYPE(VoucherRangeInput)

// The numbers "Add by Range" makes: padding, exact cents, check digits, 64-bit running numbers,
// and the refusals that come before anything is made.
class TestVoucherNumbering : public QObject {
    Q_OBJECT

private:
    // In the expected numbers, headDigits is the width the prefix is zero-padded to; for example,
    // 7 turns prefix 1 into 0000001.
    static VoucherSettings settings(const QString &type, bool ean8, bool ean13,
                                    int headDigits = 7) {
        VoucherSettings s;
        s.type = type;
        s.ean8CheckDigit = ean8;
        s.ean13CheckDigit = ean13;
        s.headDigits = headDigits;
        return s;
    }

private slots:
    void numbers_data() {
        QTest::addColumn<VoucherSettings>("settings");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QStringList>("expected");
        // A value voucher ID here is the padded prefix followed by the amount in cents. 0000001
        // and 01000 make a 12-digit body that gains an EAN-13 check digit, and the second ID
        // raises the prefix by one.
        QTest::newRow("value vouchers with EAN-13")
            << settings("VST", false, true) << "1"
            << "10.00"
            << "2" << QStringList{"0000001010008", "0000002010007"};
        // Counted vouchers carry no amount. 0001234 is a 7-digit body that takes an EAN-8 check
        // digit, and each next number adds one to the prefix.
        QTest::newRow("counted vouchers with EAN-8")
            << settings("VC", true, false) << "1234"
            << "0"
            << "3" << QStringList{"00012348", "00012355", "00012362"};
        QTest::newRow("cents are exact") << settings("VST", false, false) << "1"
                                         << "10.29"
                                         << "1" << QStringList{"000000101029"};
        QTest::newRow("one decimal") << settings("VST", false, false) << "5"
                                     << "0.5"
                                     << "1" << QStringList{"000000500050"};
        // With headDigits 8 the body has 8 digits, neither the 7 of EAN-8 nor the 12 of EAN-13, so
        // no check digit appears even though both flags are set.
        QTest::newRow("check digit only on an all-digit length")
            << settings("VC", true, true, 8) << "12345678"
            << "0"
            << "2" << QStringList{"12345678", "12345679"};
        // The prefix already exceeds 32 bits, so the running number needs 64-bit arithmetic; the
        // second ID is 10000000000 padded to 12 digits.
        QTest::newRow("beyond 32 bits") << settings("VC", false, false, 12) << "9999999999"
                                        << "0"
                                        << "2" << QStringList{"009999999999", "010000000000"};
        // 9999999 has 7 digits and gets an EAN-8 check digit, but 10000000 has 8, so it is written
        // unpadded and without a check digit.
        QTest::newRow("running number longer than its digits")
            << settings("VC", true, false) << "9999999"
            << "0"
            << "2" << QStringList{"99999995", "10000000"};
        // A prefix longer than the 7-digit padding is kept whole, and 1000.00 becomes the six cent
        // digits 100000.
        QTest::newRow("prefix of eight digits")
            << settings("VST", false, false) << "12345678"
            << "1000.00"
            << "2" << QStringList{"12345678100000", "12345679100000"};
        QTest::newRow("prefix of ten digits") << settings("VC", false, false) << "9999999999"
                                              << "0"
                                              << "1" << QStringList{"9999999999"};
        // A type that is neither VST nor VC still yields the prefix followed by the cents, as
        // value vouchers do.
        QTest::newRow("both kinds shown") << settings("XX", false, false) << "7"
                                          << "1.5"
                                          << "1" << QStringList{"000000700150"};
    }
    void numbers() {
        QFETCH(VoucherSettings, settings);
        QFETCH(QString, prefix);
        QFETCH(QString, amount);
        QFETCH(QString, quantity);
        QFETCH(QStringList, expected);
        const VoucherNumbering numbering(settings, {prefix, "REF", amount, "1", quantity});
        QCOMPARE(numbering.refusal(), QString());
        QStringList numbers;
        for (qint64 k = 1; k <= numbering.quantity(); ++k)
            numbers.append(numbering.number(k));
        QCOMPARE(numbers, expected);
    }

    // Each row fills the fields checked before the one under test with valid values, so the
    // refusal shows the order of checks: prefix, reference, then amount or total by type, then
    // quantity.
    void refusals_data() {
        QTest::addColumn<VoucherSettings>("settings");
        QTest::addColumn<VoucherRangeInput>("input");
        QTest::addColumn<QString>("refusal");
        const VoucherSettings value = settings("VST", false, false);
        const VoucherSettings counted = settings("VC", false, false);
        QTest::newRow("no prefix") << value << VoucherRangeInput{"", "", "", "", ""}
                                   << QStringLiteral("Prefix No. Not found!");
        // A reference of a single space counts as missing.
        QTest::newRow("no reference") << value << VoucherRangeInput{"1", " ", "1", "0", "1"}
                                      << QStringLiteral("Reference Not found!");
        QTest::newRow("no amount") << value << VoucherRangeInput{"1", "R", "", "0", "1"}
                                   << QStringLiteral("Amount Not found!");
        QTest::newRow("no total") << counted << VoucherRangeInput{"1", "R", "0", "", "1"}
                                  << QStringLiteral("Total Count Not found!");
        QTest::newRow("no quantity") << counted << VoucherRangeInput{"1", "R", "0", "1", ""}
                                     << QStringLiteral("Voucher Quantity Not found!");
        // A quantity of 0 is refused with its own text, separate from an empty one.
        QTest::newRow("quantity 0") << counted << VoucherRangeInput{"1", "R", "0", "1", "0"}
                                    << QStringLiteral("Voucher Quantity 0 found!");
        QTest::newRow("prefix with a decimal")
            << counted << VoucherRangeInput{"1.5", "R", "0", "1", "1"}
            << QStringLiteral("Invalid Prefix No.!\n\r\n\rThe prefix must be a whole number.");
        QTest::newRow("negative prefix")
            << counted << VoucherRangeInput{"-1", "R", "0", "1", "1"}
            << QStringLiteral("Invalid Prefix No.!\n\r\n\rThe prefix must be a whole number.");
        QTest::newRow("amount with three decimals")
            << value << VoucherRangeInput{"1", "R", "1.005", "0", "1"}
            << QStringLiteral(
                   "Invalid Amount!\n\r\n\rThe amount must be a number with at most 2 decimals.");
        QTest::newRow("negative amount")
            << value << VoucherRangeInput{"1", "R", "-2", "0", "1"}
            << QStringLiteral(
                   "Invalid Amount!\n\r\n\rThe amount must be a number with at most 2 decimals.");
        // 3000000000 is above the largest 32-bit signed integer, 2147483647, so it is refused as a
        // whole-number count.
        QTest::newRow("total beyond a count")
            << counted << VoucherRangeInput{"1", "R", "0", "3000000000", "1"}
            << QStringLiteral(
                   "Invalid Total Count!\n\r\n\rThe total count must be a whole number.");
        QTest::newRow("quantity not a number")
            << counted << VoucherRangeInput{"1", "R", "0", "1", "x"}
            << QStringLiteral(
                   "Invalid Voucher Quantity!\n\r\n\rThe quantity must be a whole number.");
        VoucherSettings wide = settings("VST", false, false, 30);
        wide.priceDigits = 11;
        // Thirty prefix digits (29 zeros, then 1) and eleven price digits (8 zeros, then 250, the
        // cents of 2.5) make 41 characters, one over the 40 the refusal allows.
        QTest::newRow("beyond the voucher ID column")
            << wide << VoucherRangeInput{"1", "R", "2.5", "0", "1"}
            << "Voucher ID Too Long!\n\r\n\rVoucher ID " + QString(29, '0') + "1" +
                   QString(8, '0') + "250 has 41 characters; a voucher ID holds at most 40.";
    }
    void refusals() {
        QFETCH(VoucherSettings, settings);
        QFETCH(VoucherRangeInput, input);
        QFETCH(QString, refusal);
        QCOMPARE(VoucherNumbering(settings, input).refusal(), refusal);
    }
};

QTEST_GUILESS_MAIN(TestVoucherNumbering)
#include "tst_vouchernumbering.moc"
