#pragma once

#include <QString>
#include <QVariant>

// The text of a printed value. A format made of "#", "0", "," and "." is a number picture;
// any other format is a date picture in the program's notation ("DD/MM/YYYY", "hh:mm:ss",
// "DD/MM/YYYY hh:mm"). Without a format, dates show as "DD/MM/YYYY" (with the time when it
// has one) and text loses the blanks that fixed-width codes carry.
QString formatReportValue(const QVariant &value, const QString &format);
