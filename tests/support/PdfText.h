#pragma once

#include "data/report/ReportPagePainter.h"

#include <QString>
#include <QStringList>

class ListingMaster;
struct ListingDocument;
struct ListingSettings;

// The text of a PDF the report engine wrote, laid out as on the page (pdftotext -layout).
QString pdfText(const QString &file);
// The same, page by page.
QStringList pdfPages(const QString &file);
// The first of the texts not found after the one before it; empty when all come in this order.
QString firstOutOfOrder(const QString &text, const QStringList &ordered);

// The texts a page prints that their boxes cut, one line each with its page and sizes, each
// text once: what the clerk cannot read although a PDF's text holds it.
QStringList describeOverflows(const QList<ReportTextOverflow> &overflows);
// The same for a listing printed by its layout layoutNumber: empty when every text shows whole;
// a failure to print is told as its one line.
QStringList cutListingTexts(const ListingDocument &document, int layoutNumber,
                            ListingMaster &master, const ListingSettings &settings);

// A listing master's document rendered to PDF by its default layout, with plain pictures
// ("0.000" quantities, "0.00" amounts, costs and rates): the printed text, or in *errorText why
// it could not print or which of its texts its boxes cut.
QString renderedListingText(const ListingDocument &document, ListingMaster &master,
                            QString *errorText);
// What is wrong with a printed text: the first of ordered that is missing or out of order, or
// the first of absent that is there, each with the text; empty when nothing is.
QString printedTextFault(const QString &text, const QStringList &ordered,
                         const QStringList &absent);
