#pragma once

#include "data/report/ReportBindings.h"
#include "data/report/ReportLayout.h"
#include "data/report/ReportOutcome.h"

#include <QList>
#include <QVariantList>

class Progress;
class ReportBandFit;
class ReportRowSource;

// A band as it lands on a page: where, and the values of the row it prints (in slot order,
// followed by the band's totals).
struct PlacedBand {
    int band = -1;
    double top = 0; // mm below the top margin
    QVariantList values;
    bool repeated = false; // a group header or a parent line printed again on a page its group
                           // or its sub-detail rows continue on
};

struct ReportPageContent {
    int number = 0;
    QList<PlacedBand> bands;
};

// Receives the pages of a walk. Only wanted pages are filled in; the others are just counted.
class ReportPageSink {
public:
    virtual ~ReportPageSink() = default;
    // A walk that only counts pages reads no more than the group and key fields and the fields
    // that may make their band grow.
    virtual bool needsValues() const { return true; }
    virtual bool wantsPage(int number) const = 0;
    // A finished wanted page; false ends the walk there.
    virtual bool takePage(ReportPageContent &&page) = 0;
};

// Lays the rows out on pages: title on the first page, page and column headers on every page,
// group headers and footers where group fields change (headers marked to repeat printed again
// on each page their group goes on), one detail band per row with its sub-detail rows under
// it (the row's line printed again, marked repeated, above the rows a page break carries on
// and never left alone at the foot of a page), the summary after the last row and the page footer
// at the foot of every page. Totals are gathered on the way. The same walk counts the pages on the
// first pass and feeds the painter on the second, so both always agree.
class ReportPaginator {
public:
    // Often enough for a responsive cancel, rarely enough to cost nothing.
    static constexpr qint64 kRowsPerProgressStep = 256;

    // Each band takes the room the fit gives it for its row.
    ReportPaginator(const ReportLayout &layout, const ReportBindings &bindings,
                    const ReportBandFit &fit);

    // Walks rows that have just been started; children are the sub-detail sources in the
    // bindings' order, started here for each parent row. expectedRows (0 when unknown) sizes
    // the progress.
    ReportOutcome run(ReportRowSource &rows, const QList<ReportRowSource *> &children,
                      ReportPageSink &sink, Progress &progress, const QString &status,
                      qint64 expectedRows);

private:
    const ReportLayout &m_layout;
    const ReportBindings &m_bindings;
    const ReportBandFit &m_fit;
};
