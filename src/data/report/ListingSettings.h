#pragma once

#include "data/report/ReportValues.h"

#include <QHash>
#include <QString>

class ListingMaster;
struct RunningConfig;

// The running values a listing reads.
struct ListingSettings {
    QString programFolder;            // holds Report.ini
    QString listingFolder;            // [REPORT] LISTING
    QString defaultPrinter;           // [PRINTER] DEFAULT_PRINTER; blank means the system's default
    QString companyLine;              // company name, a blank and the registration text
    bool cachePages = false;          // [REPORT] CACHE_PAGE is "T"
    bool withFilterCriteria = false;  // [REPORT] REPORT_WITH_FILTER_CRITERIA is "T": the stock
                                      // listings print their criteria
    QString miscFolder;               // [REPORT] MISC: layouts printed outside the listings
    QHash<QString, QString> pictures; // "QTY_PICTURE" ... to the configured picture

    // An empty LISTING falls back to the program folder's own Reports/Listing rather than the
    // root of the file system.
    static ListingSettings fromConfig(const RunningConfig &config, const QString &programFolder);

    // What a listing run prints besides its rows: the company line, the user label, the
    // pictures, and the filter criteria when the settings print them.
    ReportValues reportValues(const QString &userLabel, const QString &filterCriteria) const;
    // The same for a run over a master's rows, with the values it names: its criteria always,
    // or, for a master whose criteria print on request (the stock listings), as the settings
    // say.
    ReportValues reportValues(const QString &userLabel, const ListingMaster &master) const;
};
