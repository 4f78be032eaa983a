/*
 * Shows and saves two settings of the stock window's current item. One is the pair of open-price
 * flags in its MAS_STOCK.M_STATUS. The other is its scale status in MAS_STOCK_WEIGHT, used only
 * for a PP item under PLU_WITH_PRICE or a PW item under PLU_WITH_WEIGHT. Both are read and written
 * as SideSettings status strings. save writes the weight row first, then edits and posts the item,
 * and OK closes the dialog only when save returns true.
 */
#include "stock/variants/ui/TdlgMoreSetting.h"

#include "columns/MAS_STOCK.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "data/ui/FileWindowHost.h"
#include "stock/TdmStock.h"
#include "stock/ui/TfrmStock.h"
#include "stock/variants/SideSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The caption also serves as the activity log's window name through LoggedToolDialog.
const QString kCaption = QStringLiteral("Stock->More Setting");

} // namespace

TdlgMoreSetting::TdlgMoreSetting(TfrmStock &stock, const VariantSettings &settings)
    : LoggedToolDialog(stock.windowHost().userCode(), kCaption, &stock), m_stock(stock),
      m_openPrice(new QCheckBox(QStringLiteral("Open Price"))),
      m_negative(new QCheckBox(QStringLiteral("Open Price With Negative Value"))),
      m_scale(new QGroupBox(QStringLiteral("Scale Setting"))), m_salesMode(new QComboBox),
      m_dateFlag(new QComboBox), m_shelfLife(new QSpinBox) {
    const Table &item = stock.module().items();
    auto *layout = new QVBoxLayout(this);
    auto *stockSetting = new QGroupBox(QStringLiteral("Stock Setting"));
    auto *stockLayout = new QVBoxLayout(stockSetting);
    stockLayout->addWidget(m_openPrice);
    stockLayout->addWidget(m_negative);
    layout->addWidget(stockSetting);
    const SideSettings::OpenPrice flags = SideSettings::openPriceOf(item.text(MAS_STOCK::M_STATUS));
    m_openPrice->setChecked(flags.openPrice);
    m_negative->setChecked(flags.negativeValue);

    auto *scaleLayout = new QFormLayout(m_scale);
    m_salesMode->addItems({QStringLiteral("Weight"), QStringLiteral("Fixed Price")});
    m_shelfLife->setRange(0, 999);
    m_dateFlag->addItems({QStringLiteral("Refer"), QStringLiteral("No Print"),
                          QStringLiteral("Pack Date"), QStringLiteral("Expire Date"),
                          QStringLiteral("Pack + Expire")});
    scaleLayout->addRow(QStringLiteral("Sales Mode"), m_salesMode);
    scaleLayout->addRow(QStringLiteral("Shelf Life (Days)"), m_shelfLife);
    scaleLayout->addRow(QStringLiteral("Date Flag"), m_dateFlag);
    layout->addWidget(m_scale);
    const QString type = item.text(MAS_STOCK::M_TYPE);
    // The scale group applies only to these two types, each behind its own Setup.ini switch. For
    // any other type the group is hidden and save skips the weight row.
    const bool scaleShown =
        (type == u"PP" && settings.pluWithPrice) || (type == u"PW" && settings.pluWithWeight);
    m_scale->setVisible(scaleShown);
    // The controls start with no choice, so an item without a weight row, which gives an empty
    // status, shows blank combos and a shelf life of 0.
    m_salesMode->setCurrentIndex(-1);
    m_dateFlag->setCurrentIndex(-1);
    if (scaleShown) {
        SqlRunner sql(stock.module().connection().database(), stock.windowHost().messages());
        const QString status =
            sql.firstRow(QStringLiteral("SELECT M_STATUS FROM MAS_STOCK_WEIGHT WHERE "
                                        "M_PLULINKID = ?"),
                         {item.text(MAS_STOCK::M_PLULINKID)})
                .value(0)
                .toString();
        if (!status.isEmpty()) {
            const SideSettings::Scale scale = SideSettings::scaleOf(status);
            // The indexes follow the status digits, so sales mode 1 selects Fixed Price and date
            // flag 4 selects Pack + Expire.
            m_salesMode->setCurrentIndex(scale.salesMode);
            m_shelfLife->setValue(scale.shelfLifeDays);
            m_dateFlag->setCurrentIndex(scale.dateFlag);
        }
    }

    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("&OK"));
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"));
    // Without CHGMAS nothing can be saved, though the fields stay editable.
    ok->setEnabled(stock.windowHost().hasRight(QStringLiteral("CHGMAS")));
    connect(ok, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

bool TdlgMoreSetting::save() {
    Table &item = m_stock.module().items();
    const QString linkId = item.text(MAS_STOCK::M_PLULINKID);
    // isHidden is used rather than isVisible because the flag set in the constructor already holds
    // before the dialog is shown.
    if (!m_scale->isHidden()) {
        // Unset choices count as "0".
        const QString status =
            SideSettings::scaleStatus({qMax(0, m_salesMode->currentIndex()), m_shelfLife->value(),
                                       qMax(0, m_dateFlag->currentIndex())});
        SqlRunner sql(m_stock.module().connection().database(), m_stock.windowHost().messages());
        // The row is looked up first to choose between UPDATE and INSERT. A failed lookup ends the
        // save before anything is written.
        const SqlRow existing = sql.firstRow(
            QStringLiteral("SELECT M_PLULINKID FROM MAS_STOCK_WEIGHT WHERE M_PLULINKID = ?"),
            {linkId});
        if (!existing.ok)
            return false;
        const bool written =
            existing.found
                ? sql.run(QStringLiteral("UPDATE MAS_STOCK_WEIGHT SET M_STATUS = ? WHERE "
                                         "M_PLULINKID = ?"),
                          {status, linkId})
                : sql.insert(QStringLiteral("MAS_STOCK_WEIGHT"),
                             {{QStringLiteral("M_PLULINKID"), linkId},
                              {QStringLiteral("M_STATUS"), status}});
        // A failed weight write returns before the item is edited. A weight row that was already
        // written stays if the item's post fails afterwards.
        if (!written)
            return false;
    }
    // An item already being edited is reused; otherwise a failed edit() ends the save.
    if (!item.isEditing() && !item.edit())
        return false;
    item.setValue(MAS_STOCK::M_STATUS,
                  SideSettings::itemStatus({m_openPrice->isChecked(), m_negative->isChecked()}));
    if (item.post())
        return true;
    // A refused post is cancelled, which drops the pending status change.
    item.cancel();
    return false;
}
