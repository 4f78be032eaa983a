/*
 * Opening-balance dialog: m_opening opens the current item's rows, an in-place grid edits their
 * opening quantities, and "&OK" passes them to m_opening.confirm together with the "S/N Tracking"
 * tick and m_serialEntry. The serial entry is a modal TdlgOpenSN per call unless setSerialEntry
 * replaces it. Only a Refused outcome keeps the dialog open.
 */
#include "stock/codes/ui/TdlgOpenBalance.h"

#include "columns/MAS_STOCK.h"
#include "columns/TMP_OPEN_BALANCE.h"
#include "core/Messages.h"
#include "data/table/Table.h"
#include "data/ui/BrowseGrid.h"
#include "stock/StockFieldPictures.h"
#include "stock/codes/ui/TdlgOpenSN.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

TdlgOpenBalance::TdlgOpenBalance(const DatabaseConnection &connection, const Table &item,
                                 Messages &messages, const PricingSettings &pricing,
                                 const QString &userCode, bool serialNumberBox, QWidget *parent)
    : StockToolDialog(OpeningBalance::kCaption, userCode, parent), m_item(item),
      m_messages(messages), m_opening(connection, messages, pricing, userCode),
      m_serialEntry([this](const QString &store, int units) -> std::optional<QStringList> {
          // The default serial entry has one grid row per unit; Cancel yields nullopt, and OK
          // gives the numbers in row order.
          TdlgOpenSN entry(store, units, this);
          if (entry.exec() != QDialog::Accepted)
              return std::nullopt;
          return entry.serials();
      }) {
    // The rows are opened before the grid is built, because the grid is handed m_opening.rows()
    // for this item.
    m_opening.open(item);
    const QString quantity =
        StockFieldPictures::picture(StockPicture::Quantity, pricing).standardPicture;
    m_grid = new BrowseGrid(
        m_opening.rows(),
        {{TMP_OPEN_BALANCE::S_STORE, QStringLiteral("Store"), 6, {}, false, {}, {}, true},
         {TMP_OPEN_BALANCE::S_DESC, QStringLiteral("Description"), 30, {}, false, {}, {}, true},
         {TMP_OPEN_BALANCE::S_QTY, QStringLiteral("      Opening"), 10, quantity}},
        {}, this);
    m_grid->editInPlace();
    // Values the grid refuses are reported through the messages, with the grid's own reason.
    connect(m_grid, &BrowseGrid::valueRefused, this,
            [this](const QString &reason) { m_messages.error(reason); });
    m_serialTracking = new QCheckBox(QStringLiteral("S/N Tracking"), this);
    m_serialTracking->setObjectName(QStringLiteral("serialTracking"));
    m_serialTracking->setVisible(serialNumberBox);
    // A hidden box is never ticked, so with serialNumberBox false confirm always passes false;
    // otherwise the tick starts from the item's M_SN being "T".
    m_serialTracking->setChecked(serialNumberBox && item.text(MAS_STOCK::M_SN) == u'T');

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("ok"));
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TdlgOpenBalance::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_serialTracking);
    layout->addWidget(buttons);
    resize(520, 400);
}

void TdlgOpenBalance::confirm() {
    // A refused list stays open to be corrected.
    if (m_opening.confirm(m_item, m_serialTracking->isChecked(), m_serialEntry) !=
        OpeningBalance::Outcome::Refused)
        accept();
}
