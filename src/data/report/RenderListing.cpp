#include "data/report/RenderListing.h"

#include "core/ScriptedMessages.h"
#include "data/report/ListingLayouts.h"
#include "data/report/ListingMaster.h"
#include "data/report/ListingSettings.h"
#include "data/report/ReportDocument.h"
#include "data/report/ReportLayoutJson.h"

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
    std::unique_ptr<ReportRowSource> listingRows() override {
        return std::make_unique<BorrowedRows>(m_rows);
    }
    void freezeDisplay() override {}
    void releaseDisplay() override {}

private:
    ReportRowSource &m_rows;
};

} // namespace

ReportOutcome renderListing(const ListingDocument &document, ReportFormat format,
                            const QString &outFile, int layoutNumber, ListingMaster &master,
                            const ListingSettings &settings, const QString &userLabel,
                            Progress &progress) {
    const ListingLayouts layouts(settings, document);
    ScriptedMessages installMessages;
    if (!layouts.installBuiltIn(installMessages))
        return ReportOutcome::failed(installMessages.texts().join(u'\n'));
    ReportLayout layout;
    QString errorText;
    if (!ReportLayoutJson::load(layouts.filePath(layoutNumber), &layout, &errorText))
        return ReportOutcome::failed(errorText);
    ReportValues values = settings.reportValues(userLabel, master.filterCriteria());
    values.parameters = master.listingParameters();
    ListingRowSet rows = master.listingRowsFor(layout);
    ReportDocument report(layout, *rows.rows, values);
    report.setChildRows(rows.children);
    return exportReport(report, format, outFile, progress);
}

ReportOutcome renderListing(const ListingDocument &document, ReportFormat format,
                            const QString &outFile, int layoutNumber, ReportRowSource &rows,
                            const ListingSettings &settings, const QString &userLabel,
                            Progress &progress) {
    FixedRowsMaster master(rows);
    return renderListing(document, format, outFile, layoutNumber, master, settings, userLabel,
                         progress);
}
