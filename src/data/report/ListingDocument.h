#pragma once

#include "data/report/NamedValueRows.h"
#include "data/table/BoundSql.h"

#include <QList>
#include <QString>

#include <memory>

class QSqlDatabase;

// A document that a listing dialog prints: its Report.ini section, the base name of its layout
// files and the master table behind it. Each is named by the descriptor of the window that
// prints it; its default layout is reports/Listing/<template>.qrl (reports/Misc/ for the MISC
// folder's documents), listed in resources/reports.qrc.
// Where a document's layouts live: the listings' folder ([REPORT] LISTING) or the folder of
// the reports printed outside the listings ([REPORT] MISC, e.g. an item's price history).
enum class ListingFolder { Listing, Misc };

struct ListingDocument {
    QString name;          // Report.ini section and the "Document Type" entry
    QString templateName;  // base name of its layout files
    QString table;         // the master table read when no window supplies the rows
    QString rowsStatement; // when set, the rows printed in place of the table's (fixed text)
    ListingFolder folder = ListingFolder::Listing;
    ReportValueNames valueNames; // coded columns it prints by name, as the window shows them

    // The default layout shipped with the program (a resource path).
    QString builtInLayout() const;
    // Every column of the table but pictures, in the table's key order, captioned as the
    // catalogue captions them: the rows of a headless run. The document's own statement's
    // rows when it has one. Either prints its coded columns by name. A condition narrows the
    // table's rows (a linked user's items).
    std::unique_ptr<ReportRowSource> tableRows(const QSqlDatabase &database,
                                               const BoundSql &condition = {}) const;
    // The rows with its coded columns printed by name.
    std::unique_ptr<ReportRowSource> named(std::unique_ptr<ReportRowSource> rows) const;
};
