/*
 * Data-driven QtTest cases pin down the text helpers: padding to a width, picking one field out of
 * delimited text, appending lines to a file, telling whether text reads as a number, and counting
 * the decimals in a number picture. Each _data slot builds a table of named rows, and its partner
 * slot fetches the columns by name, so the names and types given to addColumn must match the
 * QFETCH calls exactly. The file cases work inside a QTemporaryDir, which is removed with its
 * contents when the slot returns.
 */
#include "core/TextHelpers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestTextHelpers : public QObject {
    Q_OBJECT

private slots:
    void padding_data();
    void padding();
    void delimitedField_data();
    void delimitedField();
    void appendTextLineCreatesThenAppends();
    void appendTextLineFailsInMissingFolder();
    void isNumeric_data();
    void isNumeric();
    void decimalCount_data();
    void decimalCount();
};

void TestTextHelpers::padding_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("left");

    // Both helpers trim first and then fill or cut to the length: "ABC" is three short of six, so
    // three dots go after it for padRight and before it for padLeft.
    QTest::newRow("shorter is filled") << "ABC" << 6 << "ABC..."
                                       << "...ABC";
    // A text that is too long keeps its first characters on both sides, so padLeft does not keep
    // the end: "ABCDEFGH" cut to 5 is "ABCDE" either way.
    QTest::newRow("longer is cut to its start") << "ABCDEFGH" << 5 << "ABCDE"
                                                << "ABCDE";
    QTest::newRow("exact length unchanged") << "ABCDE" << 5 << "ABCDE"
                                            << "ABCDE";
    QTest::newRow("trimmed before padding") << "  AB  " << 4 << "AB.."
                                            << "..AB";
    // The trim comes before the cut, so the leading blanks take up none of the three places and
    // "ABCDEF" is cut to "ABC".
    QTest::newRow("trimmed before cutting") << "   ABCDEF" << 3 << "ABC"
                                            << "ABC";
    QTest::newRow("empty is all fill") << "" << 3 << "..."
                                       << "...";
}

void TestTextHelpers::padding() {
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(QString, right);
    QFETCH(QString, left);

    // Both functions run on the same row, so one table checks that they differ only in the side
    // the fill goes on.
    QCOMPARE(padRight(text, length, u'.'), right);
    QCOMPARE(padLeft(text, length, u'.'), left);
}

void TestTextHelpers::delimitedField_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");

    QTest::newRow("first") << "A|B|C"
                           << "|" << 0 << "A";
    QTest::newRow("last") << "A|B|C"
                          << "|" << 2 << "C";
    // An index past the last field gives an empty string rather than failing: "A|B|C" has fields 0
    // to 2.
    QTest::newRow("past the end") << "A|B|C"
                                  << "|" << 3 << "";
    // Empty fields still count: in "A||C" field 1 is empty, so index 2 is "C".
    QTest::newRow("empty field kept") << "A||C"
                                      << "|" << 2 << "C";
    QTest::newRow("multi-character delimiter") << "A::B::C"
                                               << "::" << 1 << "B";
    QTest::newRow("no delimiter is one field") << "ABC"
                                               << "|" << 0 << "ABC";
}

void TestTextHelpers::delimitedField() {
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    QFETCH(int, index);
    QFETCH(QString, expected);

    // The scope operator is needed because this slot has the same name as the free function and
    // would hide it.
    QCOMPARE(::delimitedField(text, delimiter, index), expected);
}

void TestTextHelpers::appendTextLineCreatesThenAppends() {
    QTemporaryDir dir;
    const QString path = dir.filePath("log.txt");

    // The first call must create the file and the second must append to it, with each line ending
    // in a newline, as the read-back shows.
    QVERIFY(appendTextLine(path, "first"));
    QVERIFY(appendTextLine(path, "second"));

    QFile file(path);
    // Text mode turns platform line endings into \n on reading, so the comparison holds whatever
    // the line endings are.
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QCOMPARE(QString::fromUtf8(file.readAll()), "first\nsecond\n");
}

void TestTextHelpers::appendTextLineFailsInMissingFolder() {
    QTemporaryDir dir;
    // A path under a folder that does not exist must return false; the folder is not created on
    // the way.
    QVERIFY(!appendTextLine(dir.filePath("missing/log.txt"), "line"));
}

void TestTextHelpers::isNumeric_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");

    QTest::newRow("integer") << "42" << true;
    QTest::newRow("negative decimal") << "-12.50" << true;
    QTest::newRow("leading point") << ".5" << true;
    // Exponent notation counts as numeric, but the words nan and inf do not, although some number
    // parsers accept them.
    QTest::newRow("exponent") << "1e3" << true;
    QTest::newRow("blanks around") << "  7.25 " << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks only") << "   " << false;
    QTest::newRow("letters") << "12A" << false;
    // Commas are refused both as thousands separators and as a decimal mark, so only a point is
    // taken as the decimal separator.
    QTest::newRow("thousands separator") << "1,000" << false;
    QTest::newRow("decimal comma") << "12,5" << false;
    QTest::newRow("not a number") << "nan" << false;
    QTest::newRow("infinity") << "inf" << false;
}

void TestTextHelpers::isNumeric() {
    QFETCH(QString, text);
    QFETCH(bool, expected);

    QCOMPARE(::isNumeric(text), expected);
}

void TestTextHelpers::decimalCount_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("expected");

    QTest::newRow("grouped, no point") << "#,##0" << 0;
    QTest::newRow("three decimals") << "0.000" << 3;
    QTest::newRow("grouped amount") << "#,##0.00" << 2;
    // Only the digits after the last point count: "0.0.0000" has four after its last point.
    QTest::newRow("after the last point") << "0.0.0000" << 4;
    QTest::newRow("empty") << "" << 0;
}

void TestTextHelpers::decimalCount() {
    QFETCH(QString, picture);
    QFETCH(int, expected);

    QCOMPARE(::decimalCount(picture), expected);
}

QTEST_GUILESS_MAIN(TestTextHelpers)
#include "tst_texthelpers.moc"
