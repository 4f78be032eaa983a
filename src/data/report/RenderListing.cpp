/*
 * Renders a listing without its window, or checks it for cut-off text, through one shared path.
 * withListing installs the shipped layout when it is missing, loads the chosen layout file, builds
 * the printed values and the master's rows for that layout, and hands a ReportDocument to a step:
 * export for renderListing, the overflow search for findListingOverflows. Rows owned by the caller
 * enter through FixedRowsMaster, which lends them to each run through BorrowedRows, so the run
 * never takes ownership.
 */
#include "data/report/RenderListing.h"

#include "core/ScriptedMessages.h"
#include "data/report/ListingLayouts.h"
#include "data/report/ListingMaster.h"
#include "data/report/ListingSettings.h"
#include "data/report/ReportDocument.h"
#include "data/report/ReportLayoutJson.h"

#include <functional>

namespace {

// Rows owned by the caller, lent to one run.
class BorrowedRows : public ReportRowSource {
public:
    explicit BorrowedRows(ReportRowSource &rows) : m_rows(rows) {}
    bool start() override { return m_rows.start(); }
    QList<ReportField> fields() const override { return m_rows.fields(); }
    bool next() override { return m_rows.next(); }
    QVariant value(int column) const override { return m_rows.value(column); }
    void finish() override { m_rows.finish(); }
    QString errorText() const override { return m_rows.errorText(); }

private:
    ReportRowSource &m_rows;
};

// Rows that are already there, as a master without a window.
class FixedRowsMaster : public ListingMaster {
public:
    explicit FixedRowsMaster(ReportRowSource &rows) : m_rows(rows) {}
    QString caption() const override { return {}; }
    // Each call returns a new wrapper over the same rows, so a dialog may start them more than
    // once while the caller keeps ownership.
    std::unique_ptr<ReportRowSource> listingRows() override {
        return std::make_unique<BorrowedRows>(m_rows);
    }
    void freezeDisplay() override {}
    void releaseDisplay() override {}

private:
    ReportRowSource &m_rows;
};

// Runs a step over the listing as renderListing prints it: its layout, rows and values.
ReportOutcome withListing(const ListingDocument &document, int layoutNumber, ListingMaster &master,
                          const ListingSettings &settings, const QString &userLabel,
                          const std::function<ReportOutcome(ReportDocument &)> &step) {
    const ListingLayouts layouts(settings, document);
    ScriptedMessages installMessages;
    // The install messages are gathered rather than shown, and their texts become the failure
    // text.
    if (!layouts.installBuiltIn(installMessages))
        return ReportOutcome::failed(installMessages.texts().join(u'\n'));
    ReportLayout layout;
    QString errorText;
    if (!ReportLayoutJson::load(layouts.filePath(layoutNumber), &layout, &errorText))
        return ReportOutcome::failed(errorText);
    const ReportValues values = settings.reportValues(userLabel, master);
    // The rows are built after the layout loads because a master may read only the columns or
    // sub-detail sources that the layout prints; rows stays in scope until step returns, which
    // keeps the report's sources alive for the whole run.
    ListingRowSet rows = master.listingRowsFor(layout);
    ReportDocument report(layout, *rows.rows, values);
    report.setChildRows(rows.children);
    return step(report);
}

} // namespace

ReportOutcome renderListing(const ListingDocument &document, ReportFormat format,
                            const QString &outFile, int layoutNumber, ListingMaster &master,
                            const ListingSettings &settings, const QString &userLabel,
                            Progress &progress) {
    return withListing(
        document, layoutNumber, master, settings, userLabel,
        [&](ReportDocument &report) { return exportReport(report, format, outFile, progress); });
}

ReportOutcome findListingOverflows(const ListingDocument &document, int layoutNumber,
                                   ListingMaster &master, const ListingSettings &settings,
                                   const QString &userLabel, QList<ReportTextOverflow> *found,
                                   Progress &progress) {
    return withListing(
        document, layoutNumber, master, settings, userLabel,
        [&](ReportDocument &report) { return report.findOverflows(found, progress); });
}

ReportOutcome renderListing(const ListingDocument &document, ReportFormat format,
                            const QString &outFile, int layoutNumber, ReportRowSource &rows,
                            const ListingSettings &settings, const QString &userLabel,
                            Progress &progress) {
    // The master lives on this frame only for the call, and the rows stay the caller's.
    FixedRowsMaster master(rows);
    return renderListing(document, format, outFile, layoutNumber, master, settings, userLabel,
                         progress);
}
