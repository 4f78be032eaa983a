#pragma once

#include <QList>
#include <QString>

#include <memory>

class QSqlDatabase;
class SqlRowSource;

// A document that a listing dialog prints: its Report.ini section, the base name of its layout
// files and the master table behind it.
//
// Adding a document takes its default layout, reports/Listing/<template>.qrl, a line for that
// file in resources/reports.qrc, and its line in the list in ListingDocument.cpp.
struct ListingDocument {
    QString name;         // Report.ini section and the "Document Type" entry
    QString templateName; // base name of its layout files
    QString table;        // the master table read when no window supplies the rows

    static const QList<ListingDocument> &all();
    static const ListingDocument *find(const QString &name);

    // The default layout shipped with the program (a resource path).
    QString builtInLayout() const;
    // Every column of the table but pictures, in the table's key order, captioned as the
    // catalogue captions them: the rows of a headless run.
    std::unique_ptr<SqlRowSource> tableRows(const QSqlDatabase &database) const;
};
