#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// "DD/MM/YYYY", the form every date is shown and typed in.
QString formatDate(const QDate &date);
// Reads "DD/MM/YYYY"; anything else gives an invalid date.
QDate parseDate(const QString &text);
// "hh:mm:ss", 24-hour.
QString formatTime(const QTime &time);
// "DD/MM/YYYY hh:mm:ss".
QString formatDateTimeText(const QDateTime &dateTime);

// A time of day kept in a date-time column sits on this day, as the terminals read it.
QDateTime timeOfDay(const QTime &time);

// The month-first forms of stored texts and log lines ("mm/dd/yyyy", "mm/dd/yyyy HH:mm:ss").
// Never for SQL values: those are bound.
QString formatSqlDate(const QDate &date);
QString formatSqlDateTime(const QDateTime &dateTime);
