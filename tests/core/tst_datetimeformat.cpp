/*
 * Checks the fixed text forms of dates and times: day-first display dates, month-first SQL dates,
 * parsing that accepts only the day-first slash form, and the compact number built from a time of
 * day.
 */
#include "core/DateTimeFormat.h"
#include "core/TimeNumber.h"

#include <QTest>

class TestDateTimeFormat : public QObject {
    Q_OBJECT

private slots:
    void formats();
    void parseDate_data();
    void parseDate();
    void timeNumber_data();
    void timeNumber();
};

void TestDateTimeFormat::formats() {
    const QDateTime moment(QDate(2026, 3, 5), QTime(14, 7, 9));

    // Display dates put the day first and the SQL forms below put the month first, so 5 March
    // prints as 05/03 here and 03/05 there.
    QCOMPARE(formatDate(moment.date()), "05/03/2026");
    QCOMPARE(formatTime(QTime(7, 5, 9)), "07:05:09");
    QCOMPARE(formatDateTimeText(moment), "05/03/2026 14:07:09");
    QCOMPARE(formatSqlDate(moment.date()), "03/05/2026");
    QCOMPARE(formatSqlDateTime(moment), "03/05/2026 14:07:09");
}

void TestDateTimeFormat::parseDate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("day first") << "05/03/2026" << QDate(2026, 3, 5);
    QTest::newRow("end of year") << "31/12/2025" << QDate(2025, 12, 31);
    // Impossible dates and other notations give a null QDate rather than a guess.
    QTest::newRow("no such day") << "31/02/2026" << QDate();
    QTest::newRow("month beyond 12") << "05/13/2026" << QDate();
    QTest::newRow("other notation") << "2026-03-05" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestDateTimeFormat::parseDate() {
    QFETCH(QString, text);
    QFETCH(QDate, expected);

    // The scope operator picks the free function, which the slot of the same name would otherwise
    // hide.
    QCOMPARE(::parseDate(text), expected);
}

void TestDateTimeFormat::timeNumber_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("expected");

    // Each expected number equals (hour + 10) * 100 + (minute + 10): 09:05 gives 19 and 15, so
    // 1915. Seconds play no part.
    QTest::newRow("midnight") << QTime(0, 0) << 1010;
    QTest::newRow("morning") << QTime(9, 5) << 1915;
    QTest::newRow("last minute, seconds ignored") << QTime(23, 59, 59) << 3369;
}

void TestDateTimeFormat::timeNumber() {
    QFETCH(QTime, time);
    QFETCH(int, expected);

    QCOMPARE(::timeNumber(time), expected);
}

QTEST_GUILESS_MAIN(TestDateTimeFormat)
#include "tst_datetimeformat.moc"
