/*
 * Builds the stock data module over one connection, CoStockDB, on the application database. It
 * holds the item table with its price, supplier, package, layout, reorder, shelf-tag and balance
 * details, plus shelves and purchase offers. It also holds a second cursor over items with its own
 * prices and supplier links, and the lookup tables. The constructor runs in a fixed order: create
 * the tables, link details to masters, round typed values and lock computed fields, build the
 * Rules bundle, then attach the item handlers. open() must follow; it applies rights, reads the
 * automatic price levels into shared memory and opens the tables in creation order.
 */
#include "stock/TdmStock.h"

#include "columns/MAS_PURCHASE_AMOUNT.h"
#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_PRICE.h"
#include "columns/MAS_STOCK_PURC_AMT.h"
#include "columns/MAS_STOCK_SHELFTAG.h"
#include "columns/STK_MOVEMENT.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "stock/StockChangeLog.h"
#include "stock/StockChangeWatch.h"
#include "stock/StockFieldPictures.h"
#include "stock/StockWindowState.h"
#include "stock/details/LayoutRowRules.h"
#include "stock/details/PackageComponentRules.h"
#include "stock/details/PurchaseOfferRules.h"
#include "stock/details/ReorderLevelRules.h"
#include "stock/details/SecondItemRules.h"
#include "stock/details/ShelfMasterRules.h"
#include "stock/details/ShelfTagRules.h"
#include "stock/details/SupplierLinkRules.h"
#include "stock/items/AutoPluCode.h"
#include "stock/items/ItemDeleteRules.h"
#include "stock/items/ItemFieldCopies.h"
#include "stock/items/ItemFollowUp.h"
#include "stock/items/ItemStatus.h"
#include "stock/items/ItemValidation.h"
#include "stock/items/NewItemDefaults.h"
#include "stock/items/StockDeleteRight.h"
#include "stock/items/StockPhotos.h"
#include "stock/prices/PriceRowEditing.h"
#include "stock/prices/PriceRowRules.h"

// Every rule object, each hung on the tables it governs when it is made.
namespace {

// The rate of a sales tax code, 0 when there is no such tax.
PriceRowEditing::SalesTaxRate salesTaxRate(const StockRuleContext &context) {
    // The returned function holds a reference to the module's SqlRunner, so it must not be called
    // after the module is gone. There are three outcomes: a failed query gives nullopt, a code
    // with no sales-group row gives 0.0, and a found row gives its M_RATE.
    return [&sql = context.app](const QString &code) -> std::optional<double> {
        const SqlRow tax = sql.firstRow(
            QStringLiteral("SELECT M_RATE FROM MAS_TAX WHERE M_TAX_GROUP = ? AND M_CODE = ?"),
            {QStringLiteral("S"), code});
        if (!tax.ok)
            return std::nullopt;
        return tax.found ? tax.value(0).toDouble() : 0.0;
    };
}

} // namespace

// Members are built in declaration order, and several take earlier ones. itemLog feeds costWatch,
// validation and followUp; costWatch feeds newItem and validation; priceRows and
// secondItemPriceRows feed their computations. Moving a member above one it takes would hand it an
// unbuilt object.
struct TdmStock::Rules {
    // Reads the module's table pointers, so createTables must have run first. Main prices get the
    // sales tax default and PriceRowKind::Main; second-item prices skip the default and use Child.
    Rules(const StockRuleContext &context, TdmStock &module)
        : itemLog(context.app),
          costWatch(StockChangeWatch::itemCost(context.settings, context.user, itemLog)),
          newItem(context, costWatch), copies(*module.m_items),
          validation(context, costWatch, itemLog),
          followUp(context, itemLog, *module.m_supplierLinks, *module.m_prices), deletes(context),
          priceRows(context, *module.m_prices, *module.m_items,
                    PriceRowRules::SalesTaxDefault::Applied),
          priceComputations(*module.m_prices, *module.m_items, priceRows, PriceRowKind::Main,
                            context.settings.pricing, context.messages, salesTaxRate(context)),
          supplierLinks(context, *module.m_supplierLinks, *module.m_items),
          components(context, *module.m_components, *module.m_items),
          layouts(context, *module.m_layouts, *module.m_items),
          reorderLevels(context, *module.m_reorderLevels, *module.m_items),
          shelfTags(context, *module.m_shelfTags, *module.m_items),
          shelves(context, *module.m_shelves),
          purchaseOffers(context, *module.m_purchaseOffers, *module.m_purchaseOfferItems),
          secondItems(context, *module.m_secondItems),
          secondItemPriceRows(context, *module.m_secondItemPrices, *module.m_secondItems,
                              PriceRowRules::SalesTaxDefault::Skipped),
          secondItemPriceComputations(*module.m_secondItemPrices, *module.m_secondItems,
                                      secondItemPriceRows, PriceRowKind::Child,
                                      context.settings.pricing, context.messages,
                                      salesTaxRate(context)),
          secondItemSupplierLinks(context, *module.m_secondItemSupplierLinks,
                                  *module.m_secondItems),
          photos(context.settings, context.messages) {}

    StockChangeLog itemLog;
    StockChangeWatch costWatch;
    NewItemDefaults newItem;
    ItemFieldCopies copies;
    ItemValidation validation;
    ItemFollowUp followUp;
    ItemDeleteRules deletes;
    PriceRowRules priceRows;
    PriceRowEditing priceComputations;
    SupplierLinkRules supplierLinks;
    PackageComponentRules components;
    LayoutRowRules layouts;
    ReorderLevelRules reorderLevels;
    ShelfTagRules shelfTags;
    ShelfMasterRules shelves;
    PurchaseOfferRules purchaseOffers;
    SecondItemRules secondItems;
    PriceRowRules secondItemPriceRows;
    PriceRowEditing secondItemPriceComputations;
    SupplierLinkRules secondItemSupplierLinks;
    StockPhotos photos;
};

// m_sql runs its queries on the connection and reports through messages. m_context is formed from
// members initialised earlier in this list, so every rule shares this object's memory, notices and
// runner.
TdmStock::TdmStock(const DatabaseSettings &databases, const StockSettings &settings,
                   const StockUser &user, StockWindowState &window, Messages &messages,
                   QObject *parent)
    : QObject(parent), m_settings(settings), m_user(user), m_window(window), m_messages(messages),
      m_connection(std::make_unique<DatabaseConnection>(QStringLiteral("CoStockDB"),
                                                        DatabaseAlias::QuorApp, databases)),
      m_sql(std::make_unique<SqlRunner>(m_connection->database(), messages)),
      m_context{m_settings, m_user, m_window, m_messages, m_notices, m_memory, *m_sql} {
    // The order matters. Details can only be linked once they are created. Rounding is attached in
    // guardFields before attachItemRules, so rules reading fields see rounded values. The item
    // handlers capture a reference to Rules, so Rules must exist before they are attached.
    createTables();
    linkTables();
    guardFields();
    m_rules = std::make_unique<Rules>(m_context, *this);
    attachItemRules();
}

TdmStock::~TdmStock() {
    // The rules hang on the tables; both go before the connection they use.
    m_rules.reset();
    m_tables.clear();
}

// Each table sits behind a unique_ptr, so the returned reference stays valid as m_tables grows.
// The vector keeps creation order, which guardFields, attachItemRules and open() follow.
Table &TdmStock::makeTable(const DatabaseConnection &connection, const QString &name) {
    m_tables.push_back(std::make_unique<Table>(connection, name));
    return *m_tables.back();
}

void TdmStock::createTables() {
    const DatabaseConnection &app = *m_connection;
    // Items are created first so they open before their details.
    m_items = &makeTable(app, QStringLiteral("MAS_STOCK"));
    m_prices = &makeTable(app, QStringLiteral("MAS_STOCK_PRICE"));
    m_supplierLinks = &makeTable(app, QStringLiteral("MAS_STOCK_SUPP"));
    m_components = &makeTable(app, QStringLiteral("MAS_STOCK_HM"));
    m_layouts = &makeTable(app, QStringLiteral("MAS_STOCK_CS"));
    m_reorderLevels = &makeTable(app, QStringLiteral("MAS_STOCK_REORD"));
    m_shelfTags = &makeTable(app, QStringLiteral("MAS_STOCK_SHELFTAG"));
    m_shelves = &makeTable(app, QStringLiteral("MAS_SHELF"));
    m_purchaseOffers = &makeTable(app, QStringLiteral("MAS_PURCHASE_AMOUNT"));
    m_purchaseOfferItems = &makeTable(app, QStringLiteral("MAS_STOCK_PURC_AMT"));
    // These are separate Table objects over the same table names, so second items keep a current
    // row of their own.
    m_secondItems = &makeTable(app, QStringLiteral("MAS_STOCK"));
    m_secondItemPrices = &makeTable(app, QStringLiteral("MAS_STOCK_PRICE"));
    m_secondItemSupplierLinks = &makeTable(app, QStringLiteral("MAS_STOCK_SUPP"));
    m_stockBalances = &makeTable(app, QStringLiteral("STK_MOVEMENT"));
    const std::pair<Lookup, const char *> lookups[] = {{Lookup::Suppliers, "MAS_SUPPLIER"},
                                                       {Lookup::PriceLevels, "MAS_PRICELEVEL"},
                                                       {Lookup::Groups, "MAS_GROUP"},
                                                       {Lookup::Departments, "MAS_DEPARTMENT"},
                                                       {Lookup::Categories, "MAS_CATEGORY"},
                                                       {Lookup::Brands, "MAS_BRAND"},
                                                       {Lookup::Measurements, "MAS_MEASUREMENT"},
                                                       {Lookup::ComponentCandidates, "MAS_STOCK"}};
    for (const auto &[which, name] : lookups) {
        Table &view = makeTable(app, QLatin1String(name));
        // Deleting from any lookup asks checkDeleteRight on each attempt. m_context is already
        // complete here because members are initialised before the body runs.
        view.onBeforeDelete([this](Table &) { return checkDeleteRight(m_context); });
        m_lookups[which] = &view;
    }
}

// Details follow their master's current row; each table reads in the order its windows show.
void TdmStock::linkTables() {
    // Items read by PLU code then link code; second items read by remark then link id.
    m_items->setOrder({MAS_STOCK::M_PLUCODE, MAS_STOCK::M_LINKCODE});
    m_secondItems->setOrder({MAS_STOCK::M_REMARK, MAS_STOCK::M_PLULINKID});
    // These five details key on M_PLULINKID on both sides; shelf tags and balances use their own
    // S_PLULINKID.
    for (Table *detail : {m_prices, m_supplierLinks, m_components, m_layouts, m_reorderLevels})
        detail->setMaster(m_items, {MAS_STOCK::M_PLULINKID}, {MAS_STOCK::M_PLULINKID});
    m_shelfTags->setMaster(m_items, {MAS_STOCK::M_PLULINKID}, {MAS_STOCK_SHELFTAG::S_PLULINKID});
    m_stockBalances->setMaster(m_items, {MAS_STOCK::M_PLULINKID}, {STK_MOVEMENT::S_PLULINKID});
    // Balances show only the default store, as read at construction.
    m_stockBalances->setFilter({QStringLiteral("S_STORE = ?"), {m_settings.defaultStore}});
    for (Table *detail : {m_secondItemPrices, m_secondItemSupplierLinks})
        detail->setMaster(m_secondItems, {MAS_STOCK::M_PLULINKID}, {MAS_STOCK::M_PLULINKID});
    m_purchaseOfferItems->setMaster(m_purchaseOffers, {MAS_PURCHASE_AMOUNT::M_CODE},
                                    {MAS_STOCK_PURC_AMT::M_CODE});
    m_prices->setOrder({MAS_STOCK_PRICE::M_PLULINKID, MAS_STOCK_PRICE::M_LEVEL,
                        MAS_STOCK_PRICE::M_QTY, MAS_STOCK_PRICE::M_OFQTY});
    // Copies the order just set on m_prices, so this must come after that call.
    m_secondItemPrices->setOrder(m_prices->order());
    // Only the items PackageComponentRules allows under these settings are offered as components.
    m_lookups[Lookup::ComponentCandidates]->setFilter(
        PackageComponentRules::eligibleItems(m_settings));
}

void TdmStock::guardFields() {
    // Typed values are rounded before any rule reads them.
    for (const std::unique_ptr<Table> &table : m_tables)
        StockFieldPictures::roundTypedValues(*table, m_settings.pricing);
    // The tax amount and the price before tax are computed, never typed.
    for (Table *prices : {m_prices, m_secondItemPrices}) {
        for (const QString &computed : {MAS_STOCK_PRICE::M_TAX_AMT, MAS_STOCK_PRICE::M_SUBTOTAL})
            prices->setFieldReadOnly(computed, true);
    }
}

// Handlers capture this and a reference to Rules; the destructor releases Rules ahead of the
// tables. pressEdit is copied once, at attach time.
void TdmStock::attachItemRules() {
    Table &items = *m_items;
    Rules &rules = *m_rules;
    const bool pressEdit = m_settings.pressEditToChangeDetail;
    items.onAfterInsert([&rules](Table &item) { rules.newItem.applyTo(item); });
    items.onAfterEdit([this, &rules, pressEdit](Table &item) {
        // Hands costWatch the item as the edit begins. With press-to-edit on, the detail pages
        // unlock here and lock again after a cancel.
        rules.costWatch.remember(item);
        if (pressEdit)
            emit m_notices.detailLockChanged(false);
    });
    items.onBeforePost([this, &rules](Table &item) {
        // While m_itemChecksSuspended is set, validation is not called at all; only
        // setDefaultSupplier sets it.
        return m_itemChecksSuspended || rules.validation.check(item);
    });
    // The follow-up's result is returned as the result of the after-post step.
    items.onAfterPost([&rules](Table &item) { return rules.followUp.write(item); });
    items.onPosted([&rules](Table &item) { rules.followUp.announce(item); });
    items.onBeforeCancel([this](Table &) {
        // Cancel is never refused; the PLU code stops being editable first.
        emit m_notices.pluCodeEditableChanged(false);
        return true;
    });
    items.onAfterCancel([this, &rules, pressEdit](Table &item) {
        // Rows a failed post had recomputed show what is saved again.
        m_prices->refresh();
        if (pressEdit)
            emit m_notices.detailLockChanged(true);
        // The photo, attribute lock and commission kind are announced again for the row as it now
        // stands.
        emit m_notices.photoChanged(rules.photos.photoOf(item));
        emit m_notices.attributeSizeLocked();
        // The kind comes from M_STATUS, so it matches the saved item rather than what the list
        // showed.
        emit m_notices.commissionKindChanged(
            ItemStatus::commissionKind(item.text(MAS_STOCK::M_STATUS)));
    });
    items.onBeforeDelete([&rules](Table &item) { return rules.deletes.beforeDelete(item); });
    // After a delete, the delete rules finish their work and the attribute and size edits lock
    // again.
    items.onAfterDelete([this, &rules](Table &) {
        rules.deletes.afterDelete();
        emit m_notices.attributeSizeLocked();
    });
    // The photo follows the current item on every row change, not only after posts.
    connect(&items, &Table::currentChanged, this,
            [this, &rules] { emit m_notices.photoChanged(rules.photos.photoOf(*m_items)); });
    // After every table's own post-error rules: what none of them told is shown as the engine
    // said it.
    for (const std::unique_ptr<Table> &table : m_tables)
        table->onPostError([this](Table &, DbErrorKind, const QString &text) {
            m_messages.error(text);
            return true;
        });
}

// Runs from open(), so rights are applied again each time the module opens. Masters, details and
// shelves follow CHGMAS; the two price tables follow CHGPRI instead. The cost fields of both item
// cursors also follow CHGCST. Balances are always read-only, and lookup tables are left as they
// are.
void TdmStock::applyRights() {
    const bool mayChange = m_user.may(StockRight::kChangeMasters);
    for (Table *table : {m_items, m_supplierLinks, m_components, m_layouts, m_reorderLevels,
                         m_shelfTags, m_shelves, m_purchaseOffers, m_purchaseOfferItems,
                         m_secondItems, m_secondItemSupplierLinks})
        table->setReadOnly(!mayChange);
    const bool mayChangePrices = m_user.may(StockRight::kChangePrices);
    for (Table *table : {m_prices, m_secondItemPrices})
        table->setReadOnly(!mayChangePrices);
    // Without CHGCST the costs cannot be typed; the item rules still write them.
    const bool costsLocked = !m_user.may(StockRight::kChangeCosts);
    for (Table *items : {m_items, m_secondItems}) {
        for (const QString &cost : {MAS_STOCK::M_UNITCOST, MAS_STOCK::M_ORDERCOST})
            items->setFieldReadOnly(cost, costsLocked);
    }
    m_stockBalances->setReadOnly(true);
}

// With the setting off, returns true without a query and leaves autoAddLevels untouched. Otherwise
// the list is replaced by the level codes in code order. The return is the query's own success
// flag, so a failed read makes open() fail.
bool TdmStock::rememberAutoAddLevels() {
    if (!m_settings.autoAddDefinedPriceLevel)
        return true;
    bool ok = false;
    m_memory.autoAddLevels = m_sql->column(
        QStringLiteral("SELECT M_CODE FROM MAS_PRICELEVEL WHERE M_AUTO_ADD = 'T' ORDER BY M_CODE"),
        {}, &ok);
    return ok;
}

// Fails before any table opens. A closed connection copies the connection's error text, and a
// failed level read sets its own; the caller reads m_errorText either way. Rights are applied
// before the tables open.
bool TdmStock::open() {
    if (!m_connection->isOpen()) {
        m_errorText = m_connection->errorText();
        return false;
    }
    applyRights();
    if (!rememberAutoAddLevels()) {
        m_errorText = QStringLiteral("The automatic price levels could not be read.");
        return false;
    }
    // Masters first, so their details open on the master's current row.
    for (const std::unique_ptr<Table> &table : m_tables)
        table->open();
    return true;
}

Table &TdmStock::items() {
    return *m_items;
}
Table &TdmStock::prices() {
    return *m_prices;
}
Table &TdmStock::supplierLinks() {
    return *m_supplierLinks;
}
Table &TdmStock::components() {
    return *m_components;
}
Table &TdmStock::layouts() {
    return *m_layouts;
}
Table &TdmStock::reorderLevels() {
    return *m_reorderLevels;
}
Table &TdmStock::shelfTags() {
    return *m_shelfTags;
}
Table &TdmStock::shelves() {
    return *m_shelves;
}
Table &TdmStock::purchaseOffers() {
    return *m_purchaseOffers;
}
Table &TdmStock::purchaseOfferItems() {
    return *m_purchaseOfferItems;
}
Table &TdmStock::secondItems() {
    return *m_secondItems;
}
BulkWrite TdmStock::writeSecondItems(const QStringList &linkIds, const ColumnValues &values) {
    // Delegates to SecondItemRules and returns what writeAll reports.
    return m_rules->secondItems.writeAll(linkIds, values);
}

Table &TdmStock::secondItemPrices() {
    return *m_secondItemPrices;
}
Table &TdmStock::secondItemSupplierLinks() {
    return *m_secondItemSupplierLinks;
}
Table &TdmStock::stockBalances() {
    return *m_stockBalances;
}
Table &TdmStock::lookup(Lookup which) {
    return *m_lookups.at(which);
}

QString TdmStock::normaliseCode(const QString &code, EanKind kind) {
    // Uses the EAN switches read from settings; any message goes to the module's messages.
    return normaliseEanCode(code, kind, m_settings.ean, m_messages);
}

std::optional<QString> TdmStock::nextAutoPluCode(const QString &prefix) {
    // A fresh AutoPluCode is made on each call, so nothing is carried between calls here.
    return AutoPluCode(*m_sql, m_settings, m_messages).next(prefix);
}

// Posts only the default supplier of the current item, without running item validation. When
// edit() fails it returns false and leaves the flag untouched.
bool TdmStock::setDefaultSupplier(const QString &supplier) {
    if (!m_items->edit())
        return false;
    m_items->setValue(MAS_STOCK::M_DEFAULT_SUPPLIER, supplier);
    m_itemChecksSuspended = true;
    const bool posted = m_items->post();
    // The flag is cleared before the result is checked, so the next post is validated again.
    m_itemChecksSuspended = false;
    if (!posted)
        m_items->cancel();
    return posted;
}

void TdmStock::takePickedSupplier(const std::optional<QString> &code) {
    // The supplier link rules take the picker's result; an empty optional is passed on as it is.
    m_rules->supplierLinks.takePickedSupplier(code);
}

StockPhoto TdmStock::currentPhoto() const {
    return m_rules->photos.photoOf(*m_items);
}

bool TdmStock::loadPhoto(const QString &chosenFile) {
    // Loading and clearing both act on the current item row.
    return m_rules->photos.load(*m_items, chosenFile);
}

bool TdmStock::clearPhoto() {
    return m_rules->photos.clear(*m_items);
}
