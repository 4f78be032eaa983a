#pragma once

#include "data/report/ReportBindings.h"
#include "data/report/ReportLayout.h"
#include "data/report/ReportOutcome.h"
#include "data/report/ReportPagePainter.h"
#include "data/report/ReportPaginator.h"
#include "data/report/ReportValues.h"

#include <QImage>
#include <QMap>

#include <memory>
#include <optional>

class Progress;
class QPagedPaintDevice;
class QPainter;
class ReportDataWriter;
class ReportRowSource;

// One run of a layout over its rows. The first pass (paginate) counts the pages so that
// "page n of m" is known; every later pass walks the rows again and keeps at most the page it
// is painting, so a listing of any length prints in the same small memory.
class ReportDocument {
public:
    ReportDocument(const ReportLayout &layout, ReportRowSource &rows, const ReportValues &values);
    ~ReportDocument();

    const ReportLayout &layout() const { return m_layout; }
    // The sub-detail sources the layout's sub bands name; set before the first pass.
    void setChildRows(const QList<ReportChildRows> &children) { m_children = children; }
    const ReportValues &values() const { return m_values; }

    ReportOutcome paginate(Progress &progress);
    bool isPaginated() const { return m_paginated; }
    int pageCount() const { return m_pageCount; }
    qint64 rowCount() const { return m_rowCount; }

    // Keep every page once built instead of only the last one: faster paging back and forth in
    // the preview for the memory of the pages seen.
    void setCachePages(bool keepAll) { m_cacheAllPages = keepAll; }
    // Page number (from 1), built by walking the rows up to it.
    std::optional<ReportPageContent> page(int number, QString *errorText);

    void paintPage(QPainter &painter, const ReportPageContent &page) const;
    QImage pageImage(const ReportPageContent &page, double dotsPerInch) const;

    // Paints pages firstPage..lastPage (0: to the end) on a printer or PDF writer whose page
    // layout is set, paginating first when that has not been done.
    ReportOutcome print(QPagedPaintDevice &device, Progress &progress, int firstPage = 1,
                        int lastPage = 0);
    // Every text the pages print that its box cuts, paginating first when that has not been
    // done: how a layout is checked against the rows it prints.
    ReportOutcome findOverflows(QList<ReportTextOverflow> *found, Progress &progress);
    ReportOutcome writePdf(const QString &file, Progress &progress);
    // One PNG per page: the file itself for a one-page report, else "<name>-<n>.png".
    ReportOutcome writePngPages(const QString &file, Progress &progress, double dotsPerInch = 150);
    // The rows as data: the detail band's fields from left to right, followed by those of the
    // sub-detail band under it (and of the one under that ...): one line per innermost row, a
    // row without sub-detail rows once with those columns empty.
    ReportOutcome writeData(ReportDataWriter &writer, Progress &progress);

private:
    struct DataColumn {
        const ReportItem *item;
        int level;        // in the chain of sources written
        int sourceColumn; // -1: a field the rows lack
        QString caption;
    };

    // The report's rows (source 0) and the chain of sub-detail sources under its detail band.
    QList<int> dataChain() const;
    QList<DataColumn> dataColumns(const QList<int> &chain) const;
    // A data export's column headings are the titles the listing prints: over a detail field
    // in its header band (on the header's line for the field's level of detail), or the label
    // before a field on a group header's line.
    QString titleAbove(int header, int line, const ReportItem &field) const;
    QString titleBeside(int band, const ReportItem &field) const;
    ReportRowSource &sourceRows(int source) const;
    QStringList headingLines() const;
    bool startRows(QString *errorText);
    ReportOutcome walk(ReportPageSink &sink, Progress &progress, const QString &status);

    ReportLayout m_layout;
    ReportRowSource &m_rows;
    QList<ReportChildRows> m_children;
    ReportValues m_values;
    ReportBindings m_bindings;
    std::unique_ptr<ReportPagePainter> m_painter;
    bool m_bound = false;
    bool m_paginated = false;
    int m_pageCount = 0;
    qint64 m_rowCount = 0;
    bool m_cacheAllPages = false;
    QMap<int, ReportPageContent> m_pages;
};
