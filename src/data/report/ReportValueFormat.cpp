/*
 * Turns one report value into its printed text. A null value prints as empty text. A format made
 * only of "#", "0", "," and "." goes to the number formatter, and any other non-empty format is
 * read as a date picture. With no format, date-typed values use the program's date or date-time
 * text and everything else prints as text. When a value cannot be converted under its format, it
 * falls back to its own text with the trailing blanks cut, and so does plain text.
 */
#include "data/report/ReportValueFormat.h"

#include "core/DateTimeFormat.h"
#include "core/NumberFormat.h"

namespace {

// Stored date-times come back typed from PostgreSQL and as ISO text from SQLite.
QDateTime toDateTime(const QVariant &value) {
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().startOfDay();
    QDateTime dateTime = value.toDateTime();
    // Text that Qt cannot convert directly is parsed as ISO, with or without milliseconds, so
    // "2024-01-31T08:05:00" and "2024-01-31" both come through.
    if (!dateTime.isValid())
        dateTime = QDateTime::fromString(value.toString().trimmed(), Qt::ISODateWithMs);
    return dateTime;
}

bool isDateValue(const QVariant &value) {
    const int type = value.metaType().id();
    return type == QMetaType::QDate || type == QMetaType::QDateTime;
}

// Only the year and day letters differ from Qt's notation, so "DD/MM/YYYY hh:mm" becomes
// "dd/MM/yyyy hh:mm" and the rest passes through unchanged.
QString qtDatePattern(QString picture) {
    picture.replace(QStringLiteral("YYYY"), QStringLiteral("yyyy"));
    picture.replace(QStringLiteral("YY"), QStringLiteral("yy"));
    picture.replace(QStringLiteral("DD"), QStringLiteral("dd"));
    return picture;
}

QString trimmedRight(const QString &text) {
    qsizetype end = text.size();
    // Only trailing blanks go, so leading spaces in codes stay and keep their alignment.
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

bool isNumberPicture(const QString &format) {
    // An empty format is no number picture, so it falls through to the unformatted branches.
    if (format.isEmpty())
        return false;
    for (QChar ch : format) {
        if (ch != u'#' && ch != u'0' && ch != u',' && ch != u'.')
            return false;
    }
    return true;
}

} // namespace

QString formatReportValue(const QVariant &value, const QString &format) {
    if (value.isNull())
        return {};
    if (isNumberPicture(format)) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? formatNumber(number, format) : trimmedRight(value.toString());
    }
    if (!format.isEmpty()) {
        const QDateTime dateTime = toDateTime(value);
        return dateTime.isValid() ? dateTime.toString(qtDatePattern(format))
                                  : trimmedRight(value.toString());
    }
    if (isDateValue(value)) {
        const QDateTime dateTime = toDateTime(value);
        // A time of exactly midnight counts as a date alone, so a date-time stored at 00:00 prints
        // like a plain date.
        return dateTime.time() == QTime(0, 0) ? formatDate(dateTime.date())
                                              : formatDateTimeText(dateTime);
    }
    return trimmedRight(value.toString());
}
