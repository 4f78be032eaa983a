/*
 * Additional-barcode dialog: AdditionalBarcodes opens the barcode rows of the stock window's
 * current item, writable only with the environment's change right. A flat DetailPanel over a
 * one-column master file edits them in its grid. Refused values and a failed open are shown as
 * errors, and closing asks mayLeaveRecord about the barcode table.
 */
#include "stock/codes/ui/TdlgStockBarcode.h"

#include "columns/MAS_STOCK_BARCODE.h"
#include "core/Messages.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/DetailPanel.h"
#include "data/ui/TfrmFileMain.h"
#include "stock/codes/ui/ModuleTableFile.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

TdlgStockBarcode::TdlgStockBarcode(const DatabaseConnection &connection, Table &items,
                                   const MasterFileEnvironment &environment, QWidget *parent)
    : StockToolDialog(AdditionalBarcodes::kCaption, environment.userCode, parent),
      m_messages(*environment.messages),
      m_barcodes(connection, items, *environment.messages,
                 environment.hasRight(MasterFile::kChangeRight)) {
    // A failed open is reported, but the dialog is still built over the table.
    if (!m_barcodes.open())
        m_messages.error(barcodes().lastErrorText());
    m_file = moduleTableFile(windowTitle(), barcodes(), connection, environment,
                             {{MAS_STOCK_BARCODE::M_BARCODE, QStringLiteral("Barcode"), 30, {}}});
    m_panel = new DetailPanel(QString(), *m_file, this);
    m_panel->setFlat(true);
    m_panel->grid().editInPlace();
    connect(&m_panel->grid(), &BrowseGrid::valueRefused, this,
            [this](const QString &reason) { m_messages.error(reason); });
    // Barcodes are typed in the grid, so editing starts there.
    connect(m_panel, &DetailPanel::editingStarted, this, [this] { m_panel->grid().setFocus(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panel, 1);
    layout->addWidget(closeButtons());
    resize(360, 380);
}

TdlgStockBarcode::~TdlgStockBarcode() {
    // The panel's grid reads the table; it goes first.
    delete m_panel;
}

bool TdlgStockBarcode::mayClose() {
    return TfrmFileMain::mayLeaveRecord(barcodes(), m_messages);
}
