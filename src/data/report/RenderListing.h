#pragma once

#include "data/report/ReportExport.h"
#include "data/report/ReportOutcome.h"
#include "data/report/ReportPagePainter.h"

class ListingMaster;
class Progress;
class ReportRowSource;
struct ListingDocument;
struct ListingSettings;

// A listing rendered without a window, as the command-line tool does: layout layoutNumber of the
// document (0 its default layout, n its extra layout n) over the rows, to outFile in the format.
// The default layout is installed in the listing folder first when missing. PDF and PNG need a
// QGuiApplication (fonts).
ReportOutcome renderListing(const ListingDocument &document, ReportFormat format,
                            const QString &outFile, int layoutNumber, ReportRowSource &rows,
                            const ListingSettings &settings, const QString &userLabel,
                            Progress &progress);

// The same over the rows a listing master builds for the layout (its sub-detail sources, its
// parameters and its filter criteria, printed when the settings say so).
ReportOutcome renderListing(const ListingDocument &document, ReportFormat format,
                            const QString &outFile, int layoutNumber, ListingMaster &master,
                            const ListingSettings &settings, const QString &userLabel,
                            Progress &progress);

// Every text that listing prints and a box of its layout cuts (ReportDocument::findOverflows):
// what a clerk could not read on the printed page although the text is in the file.
ReportOutcome findListingOverflows(const ListingDocument &document, int layoutNumber,
                                   ListingMaster &master, const ListingSettings &settings,
                                   const QString &userLabel, QList<ReportTextOverflow> *found,
                                   Progress &progress);
