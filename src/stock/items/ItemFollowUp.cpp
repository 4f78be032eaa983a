/*
 * write() runs the steps that share the item's transaction and stops at the first false, so later
 * writes are skipped once one fails. announce() runs after commit and only refreshes, notifies and
 * logs. Remembered suppliers and automatic price levels are added only when the post came from the
 * stock window, and only to an item with no rows in those tables yet.
 */
#include "stock/items/ItemFollowUp.h"

#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_SUPP.h"
#include "core/Messages.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "stock/StockActivity.h"
#include "stock/StockChangeLog.h"
#include "stock/StockNotices.h"
#include "stock/StockRuleContext.h"
#include "stock/StockSettings.h"
#include "stock/StockUser.h"
#include "stock/StockWindowState.h"
#include "stock/details/SupplierLinkRules.h"

namespace {

bool isPackage(const QString &type) {
    return type == u"CP" || type == u"HM";
}

} // namespace

ItemFollowUp::ItemFollowUp(const StockRuleContext &context, StockChangeLog &log,
                           Table &supplierLinks, Table &prices)
    : m_context(context), m_log(log), m_supplierLinks(supplierLinks), m_prices(prices),
      m_priceDefaults(context.app, context.settings) {}

bool ItemFollowUp::write(Table &item) {
    const QString linkId = item.text(MAS_STOCK::M_PLULINKID);
    // The queued cost log lines go first, then the item is marked changed. A failure of either
    // stops the remaining writes.
    if (!m_log.writeQueued() || !markItemChanged(m_context.app, linkId))
        return false;
    // Reloads the item so the values read below are the stored ones.
    item.refresh();
    // With average costing off, every movement row of the item takes the item's unit cost as its
    // average cost.
    if (!m_context.settings.averageCost &&
        !m_context.app.run(
            QStringLiteral("UPDATE STK_MOVEMENT SET S_AVGCOST = ? WHERE S_PLULINKID = ?"),
            {item.value(MAS_STOCK::M_UNITCOST), linkId}))
        return false;
    if (!setSupplierMatrixPosition(item))
        return false;
    const bool fromStockWindow = m_context.window.activeWindow() == StockWindowState::kStockWindow;
    if (fromStockWindow && (!addRememberedSuppliers(item) || !addAutomaticPriceLevels(item)))
        return false;
    // The barcode step runs last, and its result is the result of the whole write.
    return listMainBarcode(m_context.app, item.text(MAS_STOCK::M_PLULINKID),
                           item.text(MAS_STOCK::M_BARCODE));
}

void ItemFollowUp::announce(Table &item) {
    m_supplierLinks.refresh();
    m_prices.refresh();
    if (m_context.settings.pressEditToChangeDetail)
        emit m_context.notices.detailLockChanged(true);
    // Attribute-and-size locking is signalled after every post, while the detail lock depends on
    // the setting.
    emit m_context.notices.attributeSizeLocked();
    logStockRecord(m_context.user.code, m_context.window.activeWindow(), itemLogKey(item),
                   kPostAction);
    askForPackageComponents(item);
}

// Links of an attribute-and-size parent sit at -1, those of an item outside a matrix at 0;
// a child's links keep their cell.
bool ItemFollowUp::setSupplierMatrixPosition(const Table &item) {
    const bool attributeSize = item.text(MAS_STOCK::M_TYPE) == u"CS";
    // A CS item with a remark is a child, and its links are left untouched.
    if (attributeSize && !item.text(MAS_STOCK::M_REMARK).isEmpty())
        return true;
    const int position = attributeSize ? -1 : 0;
    return m_context.app.run(QStringLiteral("UPDATE MAS_STOCK_SUPP SET M_CS_ROW = ?, M_CS_COL = ? "
                                            "WHERE M_PLULINKID = ?"),
                             {position, position, item.text(MAS_STOCK::M_PLULINKID)});
}

SqlRow ItemFollowUp::anyRow(const QString &table, const QString &linkId) {
    return m_context.app.firstRow(
        QStringLiteral("SELECT M_PLULINKID FROM %1 WHERE M_PLULINKID = ?").arg(table), {linkId});
}

bool ItemFollowUp::addRememberedSuppliers(const Table &item) {
    const QString linkId = item.text(MAS_STOCK::M_PLULINKID);
    if (!m_context.settings.saveSupplierForNextNewItem || m_context.memory.lastSuppliers.isEmpty())
        return true;
    const SqlRow links = anyRow(QStringLiteral("MAS_STOCK_SUPP"), linkId);
    // Returns false on a failed query and true when links already exist, so an item that has
    // suppliers gets none added.
    if (!links.ok || links.found)
        return links.ok;
    for (const QString &supplier : m_context.memory.lastSuppliers) {
        ColumnValues row = SupplierLinkRules::newLinkDefaults();
        // Each remembered supplier adds one row, with the item's code, link code, link id and
        // matrix cell. Example: two remembered suppliers make two links.
        row.append({MAS_STOCK_SUPP::M_SUPPLIER, supplier});
        for (const QString &column :
             {MAS_STOCK::M_PLUCODE, MAS_STOCK::M_LINKCODE, MAS_STOCK::M_PLULINKID,
              MAS_STOCK::M_CS_ROW, MAS_STOCK::M_CS_COL})
            row.append({column, item.value(column)});
        if (!m_context.app.insert(QStringLiteral("MAS_STOCK_SUPP"), row))
            return false;
    }
    return true;
}

bool ItemFollowUp::addAutomaticPriceLevels(const Table &item) {
    if (!m_context.settings.autoAddDefinedPriceLevel)
        return true;
    const SqlRow levels =
        anyRow(QStringLiteral("MAS_STOCK_PRICE"), item.text(MAS_STOCK::M_PLULINKID));
    // As with suppliers, an item that already has a price row gets no automatic levels.
    if (!levels.ok || levels.found)
        return levels.ok;
    for (const QString &level : m_context.memory.autoAddLevels) {
        // Each remembered level becomes one row, built from the item by PriceRowDefaults.
        if (!m_context.app.insert(QStringLiteral("MAS_STOCK_PRICE"),
                                  m_priceDefaults.newRow(item, level)))
            return false;
    }
    return true;
}

void ItemFollowUp::askForPackageComponents(const Table &item) {
    if (!isPackage(item.text(MAS_STOCK::M_TYPE)))
        return;
    // A failed look-up counts as components, so the question is not asked in vain.
    const SqlRow components =
        anyRow(QStringLiteral("MAS_STOCK_HM"), item.text(MAS_STOCK::M_PLULINKID));
    if (!components.ok || components.found)
        return;
    // The question is asked only for a CP or HM item with no component row.
    if (m_context.messages.confirm(QStringLiteral(
            "Package Items Not Found !\r\nWould you like to define Packaging items ?")))
        emit m_context.notices.packageComponentsRequested();
}
