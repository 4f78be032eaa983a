/*
 * Shows and edits the MAS_STOCK_PRICE_M offer rows that belong to the stock module's current price
 * row, and writes whether those offers are active back onto that price row. The constructor reads
 * the price row's key columns once, confines the offer table to that key, and stamps the same key
 * and default dates onto every inserted offer. A MasterFile over the offer table feeds an in-place
 * editing detail panel. The checkbox starts from the price row's status, and only the OK button
 * writes it back through writeStatus; Close just accepts the dialog.
 */
#include "stock/variants/ui/TdlgStockOfferPrice.h"

#include "columns/MAS_STOCK_PRICE.h"
#include "columns/MAS_STOCK_PRICE_M.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/master/MasterFile.h"
#include "data/table/Table.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/DetailPanel.h"
#include "data/ui/FileWindowHost.h"
#include "data/ui/HostEnvironment.h"
#include "stock/StockDates.h"
#include "stock/TdmStock.h"
#include "stock/prices/MixAndMatch.h"
#include "stock/ui/TfrmStock.h"
#include "stock/variants/SideSettings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Stock->Periodical Offer Price");

// The columns that tie an offer to its price row.
const QStringList kRowKey = {MAS_STOCK_PRICE::M_PLULINKID, MAS_STOCK_PRICE::M_LEVEL,
                             MAS_STOCK_PRICE::M_QTY, MAS_STOCK_PRICE::M_OFQTY};

} // namespace

TdlgStockOfferPrice::TdlgStockOfferPrice(TfrmStock &stock)
    : LoggedToolDialog(stock.windowHost().userCode(), kCaption, &stock), m_stock(stock),
      m_offers(std::make_unique<Table>(stock.module().connection(),
                                       QStringLiteral("MAS_STOCK_PRICE_M"))),
      m_activate(new QCheckBox(QStringLiteral("Activate Periodical Offer Price"))) {
    // The key is read once here, so the dialog stays on the offers of the price row that was
    // current when it opened.
    Table &prices = stock.module().prices();
    QVariantList key;
    for (const QString &column : kRowKey)
        key.append(prices.value(column));
    // Ordering by the same columns as the range keeps the ranged rows together.
    m_offers->setOrder(kRowKey);
    m_offers->setRange(kRowKey, key);
    // Offers can be edited only when the price rows themselves can.
    m_offers->setReadOnly(prices.isReadOnly());
    // The key is captured by value, so every new offer gets the opening row's key and stays inside
    // the range set above.
    m_offers->onAfterInsert([key](Table &offer) {
        for (int n = 0; n < kRowKey.size(); ++n)
            offer.setValue(kRowKey.at(n), key.at(n));
        // Both activity flags start at "F", but the dates are set to today and the times to
        // 00:00–23:59, so switching either flag on gives a whole-day window for today.
        const QString no = QStringLiteral("F");
        offer.setValue(MAS_STOCK_PRICE_M::M_DATEACTIVE, no);
        offer.setValue(MAS_STOCK_PRICE_M::M_TIMEACTIVE, no);
        offer.setValue(MAS_STOCK_PRICE_M::M_DATEFROM, StockDates::today());
        offer.setValue(MAS_STOCK_PRICE_M::M_DATETO, StockDates::today());
        offer.setValue(MAS_STOCK_PRICE_M::M_TIMEFROM, StockDates::timeOfDay(0, 0));
        offer.setValue(MAS_STOCK_PRICE_M::M_TIMETO, StockDates::timeOfDay(23, 59));
        offer.setValue(MAS_STOCK_PRICE_M::M_MIX_MATCH, QStringLiteral("N"));
    });
    // The table is opened only after order, range and insert handler are in place.
    m_offers->open();

    const NumberPictures &pictures = stock.module().settings().pricing.pictures;
    MasterFileDefinition definition;
    definition.caption = kCaption;
    definition.tableName = QStringLiteral("MAS_STOCK_PRICE_M");
    definition.gridColumns = {
        {MAS_STOCK_PRICE_M::M_DISCPERC, QStringLiteral("Discount %"), 8, pictures.rate.picture},
        {MAS_STOCK_PRICE_M::M_DISCAMT, QStringLiteral(" Discount -"), 9, pictures.amount.picture},
        {MAS_STOCK_PRICE_M::M_DISCPRICE, QStringLiteral(" Offer Price"), 9,
         pictures.amount.picture},
        {MAS_STOCK_PRICE_M::M_DATEACTIVE, QStringLiteral("  D.Active"), 4, {}, true},
        {MAS_STOCK_PRICE_M::M_DATEFROM, QStringLiteral("Date From"), 10},
        {MAS_STOCK_PRICE_M::M_DATETO, QStringLiteral("Date To"), 10},
        {MAS_STOCK_PRICE_M::M_TIMEACTIVE, QStringLiteral("  T.Active"), 4, {}, true},
        {MAS_STOCK_PRICE_M::M_TIMEFROM, QStringLiteral("Time From"), 6, {}, false, {}, "hh:mm"},
        {MAS_STOCK_PRICE_M::M_TIMETO, QStringLiteral("Time To"), 6, {}, false, {}, "hh:mm"},
        {MAS_STOCK_PRICE_M::M_MIX_MATCH,
         QStringLiteral("Mix & Match"),
         12,
         {},
         false,
         MixAndMatch::choices()}};
    m_offerFile =
        std::make_unique<MasterFile>(definition, masterFileEnvironment(stock.windowHost()),
                                     stock.module().connection(), *m_offers);
    auto *panel = new DetailPanel(
        QString(), *m_offerFile,
        {FileNavigator::Command::SaveBookmark, FileNavigator::Command::RestoreBookmark}, this);
    // Rows are edited in the grid itself rather than in a separate form.
    panel->grid().editInPlace();

    // SideSettings::offersActive turns the price row's status text into the checkbox state.
    m_activate->setChecked(SideSettings::offersActive(prices.text(MAS_STOCK_PRICE::M_STATUS)));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("&OK"));
    auto *close = new QPushButton(QStringLiteral("&Close"));
    ok->setEnabled(!prices.isReadOnly());
    connect(ok, &QPushButton::clicked, this, &TdlgStockOfferPrice::writeStatus);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(m_activate);
    buttons->addWidget(ok);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(900, 420);
}

// The MasterFile was built over *m_offers, so it is released before the table it refers to.
TdlgStockOfferPrice::~TdlgStockOfferPrice() {
    m_offerFile.reset();
    m_offers.reset();
}

bool TdlgStockOfferPrice::writeStatus() {
    Table &prices = m_stock.module().prices();
    // Edit mode is entered only when not already editing; if it cannot be entered, nothing is
    // changed and false is returned.
    if (!prices.isEditing() && !prices.edit())
        return false;
    // SideSettings::offerStatus maps the checkbox state back to the status text read in the
    // constructor.
    prices.setValue(MAS_STOCK_PRICE::M_STATUS, SideSettings::offerStatus(m_activate->isChecked()));
    if (prices.post())
        return true;
    // A failed post is cancelled, so the price row is not left in edit mode with an unsaved
    // status.
    prices.cancel();
    return false;
}
