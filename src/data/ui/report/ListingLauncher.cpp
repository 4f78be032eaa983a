#include "data/ui/report/ListingLauncher.h"

#include "core/Messages.h"
#include "data/report/ListingDocument.h"
#include "data/report/ListingMaster.h"
#include "data/report/TableRowSource.h"
#include "data/table/Table.h"
#include "data/ui/FileWindowHost.h"
#include "data/ui/report/TdlgReport.h"

#include <QWidget>

namespace {

// The window's table as a listing master: its rows as shown (or the document's own rows, read
// on the window's connection), its grid still while printing.
class TableListingMaster : public ListingMaster {
public:
    TableListingMaster(const ListingDocument &document, const Table &table, QWidget *window,
                       const QString &filterCriteria)
        : m_document(document), m_table(table), m_window(window), m_filterCriteria(filterCriteria) {
    }

    QString caption() const override { return m_window ? m_window->windowTitle() : QString(); }
    std::unique_ptr<ReportRowSource> listingRows() override {
        if (!m_document.rowsStatement.isEmpty())
            return m_document.tableRows(m_table.database());
        return std::make_unique<TableRowSource>(m_table);
    }
    QString filterCriteria() const override { return m_filterCriteria; }
    void freezeDisplay() override {
        if (m_window)
            m_window->setUpdatesEnabled(false);
    }
    void releaseDisplay() override {
        if (m_window)
            m_window->setUpdatesEnabled(true);
    }

private:
    const ListingDocument &m_document;
    const Table &m_table;
    QWidget *m_window;
    QString m_filterCriteria;
};

} // namespace

void showListingDialog(const ListingDocument &document, const ListingRequest &request,
                       const ListingSettings &settings, const ListingUser &user,
                       Messages &messages) {
    TableListingMaster master(document, *request.table, request.parent, request.filterCriteria);
    showListingDialog(document, master, settings, user, messages, request.parent);
}

void showListingDialog(const ListingDocument &document, ListingMaster &master,
                       const ListingSettings &settings, const ListingUser &user, Messages &messages,
                       QWidget *parent) {
    TdlgReport dialog(document, master, settings, user, messages, parent);
    dialog.exec();
}
