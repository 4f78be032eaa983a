#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

// What a report prints besides its rows: fixed for one run, so every page shows the same print
// time.
struct ReportValues {
    QString companyLine;
    QString userLabel;
    QString filterCriteria;
    // Number formats that name a configured picture ("QTY_PICTURE", "AMT_PICTURE" ...) print by
    // it, so a listing follows the configuration's decimals.
    QHash<QString, QString> pictures;
    // Values the program names for this run; a field item whose field is one of them prints it
    // whatever the rows hold (a listing's sort caption).
    QHash<QString, QString> parameters;
    QDateTime printedAt = QDateTime::currentDateTime();
};
