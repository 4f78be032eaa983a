/*
 * Builds the purchase-with-purchase window. The top of the window is an editable grid of offers
 * over the module's purchase-offer table. Below it is a grid of the current offer's items, with a
 * read-only list of the current stock item's single-unit prices beside it. An item is entered in
 * one of three ways: typed into the PLU cell through OfferItemEntry, chosen with the Search
 * command through m_picker, or, for an attribute-and-size parent, entered in the matrix dialog
 * that OfferItemEntry's callback schedules. A new item row starts on the level that the module's
 * price-level lookup stands on, and closing asks about the offer item before the offer.
 */
#include "stock/packages/ui/TfrmStock_PWP.h"

#include "columns/MAS_PRICELEVEL.h"
#include "columns/MAS_PURCHASE_AMOUNT.h"
#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_PRICE.h"
#include "columns/MAS_STOCK_PURC_AMT.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/master/MasterFile.h"
#include "data/table/Table.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/CodePickerDelegate.h"
#include "data/ui/DetailPanel.h"
#include "data/ui/FileWindowHost.h"
#include "data/ui/HostEnvironment.h"
#include "data/ui/TfrmFileMain.h"
#include "stock/TdmStock.h"
#include "stock/codes/ui/ModuleTableFile.h"
#include "stock/details/PurchaseOfferRules.h"
#include "stock/packages/ItemLookups.h"
#include "stock/packages/OfferItemEntry.h"
#include "stock/packages/PickedItem.h"
#include "stock/packages/ui/ItemLookupColumns.h"
#include "stock/packages/ui/StockItemPicker.h"
#include "stock/packages/ui/TdlgAttrSizeInput.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

const QString TfrmStock_PWP::kCaption = QStringLiteral("Purchase With Purchase");

namespace {

// Listed with their descriptions where a level is picked.
QList<CodeListRow> priceLevels(QSqlDatabase db) {
    return CodeList::read(db, QStringLiteral("MAS_PRICELEVEL"), CodeList::Order::ByCode);
}

} // namespace

TfrmStock_PWP::TfrmStock_PWP(TdmStock &module, FileWindowHost &host, bool attributeSize,
                             QWidget *parent)
    : StockToolDialog(kCaption, host.userCode(), parent), m_module(module), m_host(host),
      m_sql(std::make_unique<SqlRunner>(module.connection().database(), host.messages())),
      m_reference(std::make_unique<Table>(module.connection(), QStringLiteral("MAS_STOCK_PRICE"))),
      m_picker([this] {
          // No attribute-and-size parent: its children are offered one by one.
          return pickStockItem(m_module.connection(),
                               {QStringLiteral("M_CS_ROW >= 0 AND M_CS_COL >= 0"), {}},
                               MAS_STOCK::M_PLULINKID, this);
      }) {
    setWindowModality(Qt::ApplicationModal);
    // The reference table follows the module's item table: it holds the MAS_STOCK_PRICE rows whose
    // M_PLULINKID equals the current item's.
    m_reference->setMaster(&module.items(), {MAS_STOCK::M_PLULINKID},
                           {MAS_STOCK_PRICE::M_PLULINKID});
    // Only rows priced for one unit at an offer quantity of one are listed, sorted by level within
    // the item, and they cannot be edited here.
    m_reference->setFilter({QStringLiteral("M_QTY = 1 AND M_OFQTY = 1"), {}});
    m_reference->setOrder({MAS_STOCK_PRICE::M_PLULINKID, MAS_STOCK_PRICE::M_LEVEL});
    m_reference->setReadOnly(true);
    m_reference->open();
    // Adds the looked-up fields, keyed by each row's M_PLULINKID, that the item grid's
    // description, attribute and size columns read; this runs before any item grid is built over
    // the table.
    ItemLookups::addTo(module.purchaseOfferItems(), MAS_STOCK_PURC_AMT::M_PLULINKID);
    // The matrix opens once the typed entry is abandoned.
    m_entry = std::make_unique<OfferItemEntry>(
        module.purchaseOfferItems(), *m_sql, host.messages(), [this] { return currentLevel(); },
        [this](const QString &parent) {
            // Deferred to the event loop, so the call that fired the callback returns before
            // openMatrix cancels the row being typed.
            QTimer::singleShot(0, this, [this, parent] { openMatrix(parent); });
        },
        this);

    auto *pages = new QTabWidget(this);
    pages->addTab(offerPage(attributeSize), PurchaseOfferRules::kCaption);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addWidget(closeButtons());
    resize(1100, 600);
}

TfrmStock_PWP::~TfrmStock_PWP() {
    // Deleted here, while m_offerFile and m_itemFile still exist. Left to their Qt parent, the
    // panels would go only in the base destructor, after those members are gone.
    delete m_offerPanel;
    delete m_itemPanel;
}

QWidget *TfrmStock_PWP::offerPage(bool attributeSize) {
    auto *page = new QWidget(this);
    const MasterFileEnvironment environment = masterFileEnvironment(m_host);
    const NumberPictures &pictures = m_module.settings().pricing.pictures;
    const QString amount = pictures.amount.standardPicture;
    using namespace MAS_PURCHASE_AMOUNT;
    // The offer grid's columns in order; both amount bounds use the standard amount picture from
    // the pricing settings, and the times show as hh:mm.
    m_offerFile = moduleTableFile(
        windowTitle(), m_module.purchaseOffers(), m_module.connection(), environment,
        {{M_CODE, QStringLiteral("Code"), 6, {}},
         {M_DESC, QStringLiteral("Description"), 30, {}},
         {M_DATEACTIVE, QStringLiteral(" Date"), 4, {}, true},
         {M_DATEFROM, QStringLiteral("Date From"), 10, {}},
         {M_DATETO, QStringLiteral("Date To"), 10, {}},
         {M_TIMEACTIVE, QStringLiteral(" Time"), 4, {}, true},
         {M_TIMEFROM, QStringLiteral("Time From"), 6, {}, false, {}, QStringLiteral("hh:mm")},
         {M_TIMETO, QStringLiteral("Time To"), 6, {}, false, {}, QStringLiteral("hh:mm")},
         {M_PRICEFROM, QStringLiteral(" Amt From"), 9, amount},
         {M_PRICETO, QStringLiteral("    Amt To"), 9, amount}});
    m_offerPanel = new DetailPanel(QString(), *m_offerFile, page);
    m_offerPanel->setObjectName(QStringLiteral("offers"));
    m_offerPanel->grid().editInPlace();

    QList<GridColumn> itemColumns = {
        {MAS_STOCK_PURC_AMT::M_PLUCODE, QStringLiteral("Plu Code"), 15, {}},
        lookedUpColumn(ItemLookups::kDescription, "Description", 30)};
    // The Attribute and Size columns appear only with attribute-and-size on; the level, price and
    // quantity columns follow either way.
    if (attributeSize)
        itemColumns += {lookedUpColumn(ItemLookups::kAttribute, "Attribute", 8),
                        lookedUpColumn(ItemLookups::kSize, "Size", 8)};
    // The untitled zero-width last column carries M_PLULINKID, which showItemLookups uses to fill
    // the looked-up cells of each row.
    itemColumns += {{MAS_STOCK_PURC_AMT::M_LEVEL, QStringLiteral("P.Level"), 9, {}},
                    {MAS_STOCK_PURC_AMT::M_PRICE, QStringLiteral("Price"), 9, amount},
                    {MAS_STOCK_PURC_AMT::M_QTY, QStringLiteral("Max.Qty"), 8,
                     pictures.quantity.standardPicture},
                    lookedUpColumn(MAS_STOCK_PURC_AMT::M_PLULINKID, "", 0)};
    m_itemFile = moduleTableFile(windowTitle(), m_module.purchaseOfferItems(),
                                 m_module.connection(), environment, itemColumns);
    // Search is the one extra navigator command; it comes back through otherCommand and opens the
    // picker.
    m_itemPanel = new DetailPanel(QString(), *m_itemFile, {FileNavigator::Command::Search}, page);
    m_itemPanel->setObjectName(QStringLiteral("offerItems"));
    m_itemPanel->grid().editInPlace();
    // The level cell offers the MAS_PRICELEVEL codes with their descriptions, read once here in
    // code order.
    CodePickerDelegate::install(m_itemPanel->grid(), MAS_STOCK_PURC_AMT::M_LEVEL,
                                priceLevels(m_module.connection().database()));
    showItemLookups(m_itemPanel->grid(), m_module.purchaseOfferItems(),
                    MAS_STOCK_PURC_AMT::M_PLULINKID, m_module.settings().pricing);
    connect(m_itemPanel, &DetailPanel::otherCommand, this, [this](FileNavigator::Command command) {
        if (command == FileNavigator::Command::Search)
            pickItem();
    });
    // A value refused by either grid is reported as an error through the host's messages.
    for (DetailPanel *panel : {m_offerPanel, m_itemPanel})
        connect(&panel->grid(), &BrowseGrid::valueRefused, this,
                [this](const QString &reason) { m_host.messages().error(reason); });

    // The reference file only defines the level and price columns for the bare BrowseGrid below;
    // no navigator panel is built over it.
    m_referenceFile =
        moduleTableFile(windowTitle(), *m_reference, m_module.connection(), environment,
                        {{MAS_STOCK_PRICE::M_LEVEL, QStringLiteral("P.Level"), 9, {}},
                         {MAS_STOCK_PRICE::M_PRICE, QStringLiteral("Price"), 9, amount}});
    auto *reference = new QGroupBox(QStringLiteral("Pricing Reference"), page);
    auto *referenceGrid =
        new BrowseGrid(*m_reference, m_referenceFile->definition().gridColumns, {}, reference);
    referenceGrid->setObjectName(QStringLiteral("pricingReference"));
    auto *referenceLayout = new QVBoxLayout(reference);
    referenceLayout->addWidget(referenceGrid);

    auto *lower = new QHBoxLayout;
    // The items take three quarters of the lower row and the reference one quarter; the offers and
    // the lower row share the height equally.
    lower->addWidget(m_itemPanel, 3);
    lower->addWidget(reference, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_offerPanel, 1);
    layout->addLayout(lower, 1);
    return page;
}

// The level a new offer item starts on: the one the price-level list stands on.
QString TfrmStock_PWP::currentLevel() const {
    return m_module.lookup(TdmStock::Lookup::PriceLevels).text(MAS_PRICELEVEL::M_CODE);
}

// A picked item fills the row being typed, or a new one; no pick drops the row.
void TfrmStock_PWP::pickItem() {
    Table &items = m_module.purchaseOfferItems();
    // A row already being typed is reused; otherwise a new row is inserted, and if the insert
    // fails the picker is not shown.
    if (!items.isEditing() && !items.insert())
        return;
    const QString picked = m_picker();
    // The picker yields a link id; the row is also cancelled when intoOfferItem cannot fill it
    // from that id.
    if (picked.isEmpty() || !PickedItem::intoOfferItem(items, picked, currentLevel(), *m_sql))
        items.cancel();
}

void TfrmStock_PWP::openMatrix(const QString &parentPluCode) {
    Table &items = m_module.purchaseOfferItems();
    // The row holding the typed parent code is cancelled first, even when no layout follows, so
    // that row is never posted.
    items.cancel();
    AttrSizeInput input(*m_sql, m_host.messages(), parentPluCode);
    const std::optional<AttrSizeInput::Layout> layout = input.layout();
    // With no layout for the parent, the window is left as it stands after the cancel.
    if (!layout)
        return;
    // Passes no table, the current offer's M_CODE and the price-level list; the packaging window
    // passes only its item table in this place.
    TdlgAttrSizeInput matrix(input, *layout, m_module.settings().pricing,
                             {nullptr, m_module.purchaseOffers().text(MAS_PURCHASE_AMOUNT::M_CODE),
                              priceLevels(m_module.connection().database())},
                             this);
    matrix.exec();
    // Re-read after the modal matrix closes, so the item grid shows what the table now holds.
    items.refresh();
}

bool TfrmStock_PWP::mayClose() {
    // The offer item is asked about first; the && stops there if it may not be left, so the offer
    // is asked about only after the item is settled.
    return TfrmFileMain::mayLeaveRecord(m_module.purchaseOfferItems(), m_host.messages()) &&
           TfrmFileMain::mayLeaveRecord(m_module.purchaseOffers(), m_host.messages());
}
