#pragma once

#include <QDateTime>

// The fixed dates and times the stock rows are given: date-time columns that hold only a time of
// day carry the day the terminals count times from, 30/12/1899.
namespace StockDates {

inline QDateTime date(int year, int month, int day) {
    return QDateTime(QDate(year, month, day), QTime(0, 0));
}
inline QDateTime timeOfDay(int hour, int minute) {
    return QDateTime(QDate(1899, 12, 30), QTime(hour, minute));
}
inline QDateTime today() {
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

// An offer period that is not in use.
inline QDateTime noPeriod() {
    return date(1980, 1, 1);
}

} // namespace StockDates
