/*
 * Builds the listing settings from the running configuration and turns them into the values a run
 * prints beside its rows. The master overload builds on the single-string one: it starts from the
 * settings' choice about filter criteria, then lets a master whose criteria do not print on
 * request override that choice, and adds the master's parameters.
 */
#include "data/report/ListingSettings.h"

#include "core/NumberPicture.h"
#include "core/RunningConfig.h"
#include "data/report/ListingMaster.h"

#include <QDir>

ReportValues ListingSettings::reportValues(const QString &userLabel,
                                           const QString &filterCriteria) const {
    ReportValues values;
    values.companyLine = companyLine;
    values.userLabel = userLabel;
    if (withFilterCriteria)
        values.filterCriteria = filterCriteria;
    values.pictures = pictures;
    return values;
}

ReportValues ListingSettings::reportValues(const QString &userLabel,
                                           const ListingMaster &master) const {
    // For a master whose criteria print on request, this keeps the settings' choice; the next line
    // replaces it for every other master, even when REPORT_WITH_FILTER_CRITERIA is off.
    ReportValues values = reportValues(userLabel, master.filterCriteria());
    if (!master.criteriaOnRequest())
        values.filterCriteria = master.filterCriteria();
    values.parameters = master.listingParameters();
    return values;
}

ListingSettings ListingSettings::fromConfig(const RunningConfig &config,
                                            const QString &programFolder) {
    ListingSettings settings;
    settings.programFolder = programFolder;
    settings.listingFolder = config.report.listing.isEmpty()
                                 ? QDir(programFolder).filePath(QStringLiteral("Reports/Listing"))
                                 : config.report.listing;
    settings.defaultPrinter = config.defaultPrinter;
    // The blank is added even when either part is empty.
    settings.companyLine = config.companyName() + u' ' + config.companyRegistration();
    // Only an exact "T" turns a flag on; "t", "Y" or an empty value leave it off.
    settings.cachePages = config.report.cachePage == u"T";
    settings.withFilterCriteria = config.report.reportWithFilterCriteria == u"T";
    settings.miscFolder = config.report.misc.isEmpty()
                              ? QDir(programFolder).filePath(QStringLiteral("Reports/Misc"))
                              : config.report.misc;
    const NumberPictures &pictures = config.pictures;
    settings.pictures = {{QStringLiteral("QTY_PICTURE"), pictures.quantity.picture},
                         {QStringLiteral("AMT_PICTURE"), pictures.amount.picture},
                         {QStringLiteral("CUR_PICTURE"), pictures.exchange.picture},
                         {QStringLiteral("RAT_PICTURE"), pictures.rate.picture},
                         {QStringLiteral("VAR_PICTURE"), pictures.variance.picture},
                         {QStringLiteral("COS_PICTURE"), pictures.cost.picture},
                         {QStringLiteral("TAX_PICTURE"), pictures.tax.picture}};
    return settings;
}
