/*
 * Converts dates and times between QDate/QDateTime and fixed texts: day-first for display and
 * input, month-first for stored text, and a date-time anchored at 1899-12-30 for a bare time.
 */
#include "core/DateTimeFormat.h"

namespace {
const QString DateFormat = QStringLiteral("dd/MM/yyyy");
const QString TimeFormat = QStringLiteral("HH:mm:ss");
const QString SqlDateFormat = QStringLiteral("MM/dd/yyyy");
} // namespace

QString formatDate(const QDate &date) {
    return date.toString(DateFormat);
}

QDate parseDate(const QString &text) {
    // Trimming first lets blanks around an entered date still parse.
    return QDate::fromString(text.trimmed(), DateFormat);
}

QString formatTime(const QTime &time) {
    return time.toString(TimeFormat);
}

QString formatDateTimeText(const QDateTime &dateTime) {
    return dateTime.toString(DateFormat + u' ' + TimeFormat);
}

QString formatSqlDate(const QDate &date) {
    return date.toString(SqlDateFormat);
}

QString formatSqlDateTime(const QDateTime &dateTime) {
    return dateTime.toString(SqlDateFormat + u' ' + TimeFormat);
}

QDateTime timeOfDay(const QTime &time) {
    return QDateTime(QDate(1899, 12, 30), time);
}
