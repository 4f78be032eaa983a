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

void ItemFollowUp::apply(Table &item) {
    const QString linkId = item.text(MAS_STOCK::M_PLULINKID);
    m_log.writeQueued();
    if (markItemChanged(m_context.app, linkId))
        item.refresh();
    if (!m_context.settings.averageCost)
        m_context.stock.run(
            QStringLiteral("UPDATE STK_MOVEMENT SET S_AVGCOST = ? WHERE S_PLULINKID = ?"),
            {item.value(MAS_STOCK::M_UNITCOST), linkId});
    setSupplierMatrixPosition(item);
    const bool fromStockWindow = m_context.window.activeWindow() == StockWindowState::kStockWindow;
    if (fromStockWindow) {
        addRememberedSuppliers(item);
        addAutomaticPriceLevels(item);
    }
    m_supplierLinks.refresh();
    m_prices.refresh();
    if (m_context.settings.pressEditToChangeDetail)
        emit m_context.notices.detailLockChanged(true);
    emit m_context.notices.attributeSizeLocked();
    logStockRecord(m_context.user.code, m_context.window.activeWindow(), itemLogKey(item),
                   kPostAction);
    askForPackageComponents(item);
    listMainBarcode(item);
}

// Links of an attribute-and-size parent sit at -1, those of an item outside a matrix at 0;
// a child's links keep their cell.
void ItemFollowUp::setSupplierMatrixPosition(const Table &item) {
    const bool attributeSize = item.text(MAS_STOCK::M_TYPE) == u"CS";
    if (attributeSize && !item.text(MAS_STOCK::M_REMARK).isEmpty())
        return;
    const int position = attributeSize ? -1 : 0;
    m_context.app.run(QStringLiteral("UPDATE MAS_STOCK_SUPP SET M_CS_ROW = ?, M_CS_COL = ? "
                                     "WHERE M_PLULINKID = ?"),
                      {position, position, item.text(MAS_STOCK::M_PLULINKID)});
}

bool ItemFollowUp::hasRows(const QString &table, const QString &linkId) {
    const SqlRow row = m_context.app.firstRow(
        QStringLiteral("SELECT M_PLULINKID FROM %1 WHERE M_PLULINKID = ?").arg(table), {linkId});
    // A failed look-up counts as rows, so nothing is added twice.
    return !row.ok || row.found;
}

void ItemFollowUp::addRememberedSuppliers(const Table &item) {
    const QString linkId = item.text(MAS_STOCK::M_PLULINKID);
    if (!m_context.settings.saveSupplierForNextNewItem ||
        m_context.memory.lastSuppliers.isEmpty() ||
        hasRows(QStringLiteral("MAS_STOCK_SUPP"), linkId))
        return;
    for (const QString &supplier : m_context.memory.lastSuppliers) {
        ColumnValues row = SupplierLinkRules::newLinkDefaults();
        row.append({MAS_STOCK_SUPP::M_SUPPLIER, supplier});
        for (const QString &column :
             {MAS_STOCK::M_PLUCODE, MAS_STOCK::M_LINKCODE, MAS_STOCK::M_PLULINKID,
              MAS_STOCK::M_CS_ROW, MAS_STOCK::M_CS_COL})
            row.append({column, item.value(column)});
        if (!m_context.app.insert(QStringLiteral("MAS_STOCK_SUPP"), row))
            return;
    }
}

void ItemFollowUp::addAutomaticPriceLevels(const Table &item) {
    if (!m_context.settings.autoAddDefinedPriceLevel ||
        hasRows(QStringLiteral("MAS_STOCK_PRICE"), item.text(MAS_STOCK::M_PLULINKID)))
        return;
    for (const QString &level : m_context.memory.autoAddLevels) {
        if (!m_context.app.insert(QStringLiteral("MAS_STOCK_PRICE"),
                                  m_priceDefaults.newRow(item, level)))
            return;
    }
}

void ItemFollowUp::askForPackageComponents(const Table &item) {
    if (!isPackage(item.text(MAS_STOCK::M_TYPE)) ||
        hasRows(QStringLiteral("MAS_STOCK_HM"), item.text(MAS_STOCK::M_PLULINKID)))
        return;
    if (m_context.messages.confirm(QStringLiteral(
            "Package Items Not Found !\r\nWould you like to define Packaging items ?")))
        emit m_context.notices.packageComponentsRequested();
}

// The main barcode is always one of the item's barcodes too. An item without one adds nothing.
void ItemFollowUp::listMainBarcode(const Table &item) {
    const QString barcode = item.text(MAS_STOCK::M_BARCODE);
    if (barcode.isEmpty())
        return;
    const SqlRow listed = m_context.app.firstRow(
        QStringLiteral("SELECT M_BARCODE FROM MAS_STOCK_BARCODE WHERE M_BARCODE = ?"), {barcode});
    if (listed.ok && !listed.found)
        m_context.app.insert(QStringLiteral("MAS_STOCK_BARCODE"),
                             {{MAS_STOCK::M_PLULINKID, item.text(MAS_STOCK::M_PLULINKID)},
                              {MAS_STOCK::M_BARCODE, barcode}});
}
