#pragma once

#include <QDateTime>
#include <QString>

// What a report prints besides its rows: fixed for one run, so every page shows the same print
// time.
struct ReportValues {
    QString companyLine;
    QString userLabel;
    QString filterCriteria;
    QDateTime printedAt = QDateTime::currentDateTime();
};
