/*
 * Checks EAN check digits and how codes are completed or corrected for each code kind.
 * ean8CheckDigit and ean13CheckDigit compute the digit. normaliseEanCode applies them only when
 * the switch for the given kind and length is on, and reports a corrected digit to a
 * ScriptedMessages sink, which the tests read back to count and inspect the messages.
 */
#include "core/Ean.h"
#include "core/ScriptedMessages.h"

#include <QTest>

// Registers EanSwitches with the meta-type system so it can be a data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(EanSwitches)

class TestEan : public QObject {
    Q_OBJECT

private slots:
    void checkDigits_data();
    void checkDigits();
    void normalise_data();
    void normalise();
    void wrongCheckDigitIsReported();
};

void TestEan::checkDigits_data() {
    QTest::addColumn<int>("codeLength");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("expected");

    // For 9638507, the EAN weights 3,1,3,... from the left give 27+6+9+8+15+0+21 = 86, and 10 - 6
    // = 4.
    QTest::newRow("published EAN-8") << 8 << "9638507"
                                     << "4";
    QTest::newRow("published EAN-13") << 13 << "400638133393"
                                      << "1";
    // A weighted sum of 0 must give '0', not '10'.
    QTest::newRow("EAN-8 sum a multiple of ten") << 8 << "0000000"
                                                 << "0";
    // Digits past the seventh (or the twelfth for EAN-13) are ignored, so a full code with an
    // extra digit yields the same check digit.
    QTest::newRow("EAN-8 reads only 7 digits") << 8 << "96385079999"
                                               << "4";
    QTest::newRow("EAN-13 reads only 12 digits") << 13 << "4006381333939"
                                                 << "1";
}

void TestEan::checkDigits() {
    QFETCH(int, codeLength);
    QFETCH(QString, digits);
    QFETCH(QString, expected);

    QCOMPARE(codeLength == 8 ? ean8CheckDigit(digits) : ean13CheckDigit(digits), expected);
}

void TestEan::normalise_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("kind");
    QTest::addColumn<EanSwitches>("switches");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("reported");

    // Each named set turns on one kind and length. 'off' leaves every switch at its default, which
    // the 'switches off' row shows changes nothing.
    const EanSwitches off;
    EanSwitches pluEan8;
    pluEan8.pluEan8 = true;
    EanSwitches barcodeEan13;
    barcodeEan13.barcodeEan13 = true;
    EanSwitches aluEan13;
    aluEan13.aluEan13 = true;
    EanSwitches aluBoth;
    aluBoth.aluEan8 = true;
    aluBoth.aluEan13 = true;

    // Kinds travel through the data table as int and are cast back in normalise().
    const int plu = int(EanKind::Plu);
    const int barcode = int(EanKind::Barcode);
    const int alu = int(EanKind::Alu);

    // Seven digits get the check digit appended without a message. Eight digits are recomputed
    // from the first seven, and only a changed digit is reported: for 1234567 the weighted sum is
    // 60, so the last digit must be 0.
    QTest::newRow("7 digits completed") << "1234567" << plu << pluEan8 << "12345670" << false;
    QTest::newRow("8 digits corrected") << "12345678" << plu << pluEan8 << "12345670" << true;
    QTest::newRow("8 digits already right") << "12345670" << plu << pluEan8 << "12345670" << false;
    // A non-digit leaves the code untouched.
    QTest::newRow("letter left alone") << "123456A" << plu << pluEan8 << "123456A" << false;
    QTest::newRow("switches off") << "1234567" << plu << off << "1234567" << false;
    // Only the switch for the given kind counts, so a PLU switch does nothing to a barcode.
    QTest::newRow("other kind's switch") << "1234567" << barcode << pluEan8 << "1234567" << false;
    // A switch covers only its own length: with just EAN-8 on, twelve digits are left as they are.
    QTest::newRow("EAN-8 switch leaves 12 digits")
        << "400638133393" << plu << pluEan8 << "400638133393" << false;
    QTest::newRow("12 digits completed")
        << "400638133393" << barcode << barcodeEan13 << "4006381333931" << false;
    QTest::newRow("13 digits corrected")
        << "4006381333935" << barcode << barcodeEan13 << "4006381333931" << true;
    // Nine digits is neither EAN length, so the code is left alone even with both ALU switches on.
    QTest::newRow("other length unchanged")
        << "123456789" << alu << aluBoth << "123456789" << false;
    QTest::newRow("ALU EAN-8") << "9638507" << alu << aluBoth << "96385074" << false;
    QTest::newRow("ALU EAN-13 alone")
        << "400638133393" << alu << aluEan13 << "4006381333931" << false;
    QTest::newRow("empty unchanged") << "" << alu << aluBoth << "" << false;
}

void TestEan::normalise() {
    QFETCH(QString, code);
    QFETCH(int, kind);
    QFETCH(EanSwitches, switches);
    QFETCH(QString, expected);
    QFETCH(bool, reported);

    ScriptedMessages messages;
    QCOMPARE(normaliseEanCode(code, EanKind(kind), switches, messages), expected);
    // The reported flag demands exactly one message, or none at all.
    QCOMPARE(messages.entries().size(), reported ? 1 : 0);
}

void TestEan::wrongCheckDigitIsReported() {
    EanSwitches switches;
    switches.pluEan8 = true;
    ScriptedMessages messages;

    normaliseEanCode("12345678", EanKind::Plu, switches, messages);

    QCOMPARE(messages.entries().size(), 1);
    // A correction is an Information message that shows the old and new codes joined by ' --> '.
    QCOMPARE(messages.entries().first().kind, ScriptedMessages::Kind::Information);
    QCOMPARE(messages.entries().first().text,
             "Incorrect Check Digit !\r\nSystem will auto assign the correct Check Digit.\r\n"
             "12345678 --> 12345670");
}

QTEST_GUILESS_MAIN(TestEan)
#include "tst_ean.moc"
