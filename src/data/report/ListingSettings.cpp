#include "data/report/ListingSettings.h"

#include "core/RunningConfig.h"

#include <QDir>

ListingSettings ListingSettings::fromConfig(const RunningConfig &config,
                                            const QString &programFolder) {
    ListingSettings settings;
    settings.programFolder = programFolder;
    settings.listingFolder = config.report.listing.isEmpty()
                                 ? QDir(programFolder).filePath(QStringLiteral("Reports/Listing"))
                                 : config.report.listing;
    settings.defaultPrinter = config.defaultPrinter;
    settings.companyLine = config.companyName() + u' ' + config.companyRegistration();
    settings.cachePages = config.report.cachePage == u"T";
    settings.withFilterCriteria = config.report.reportWithFilterCriteria == u"T";
    return settings;
}
