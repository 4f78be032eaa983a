/*
 * Wires the supplier link rules into an item's link table. m_gate posts an item still being edited
 * before a link is inserted or edited. A new link gets zero costs and no period. A supplier code
 * must exist, and then the item's columns are copied in. After a post, the item is posted as well,
 * and the remembered supplier list may be refreshed. A delete needs checkDeleteRight and is
 * logged. After it, the item is marked changed, and if the deleted supplier was the item's
 * default, that default is cleared.
 */
#include "stock/details/SupplierLinkRules.h"

#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_SUPP.h"
#include "core/Messages.h"
#include "data/table/Table.h"
#include "stock/StockActivity.h"
#include "stock/StockDates.h"
#include "stock/StockRuleContext.h"
#include "stock/StockSettings.h"
#include "stock/StockUser.h"
#include "stock/StockWindowState.h"
#include "stock/items/StockDeleteRight.h"

const QString SupplierLinkRules::kSupplierNotFound = QStringLiteral("Supplier Code Not Found !");

namespace {

// The item columns a link carries.
const QStringList kItemColumns = {MAS_STOCK::M_PLUCODE, MAS_STOCK::M_LINKCODE,
                                  MAS_STOCK::M_PLULINKID, MAS_STOCK::M_CS_ROW, MAS_STOCK::M_CS_COL};

} // namespace

SupplierLinkRules::SupplierLinkRules(const StockRuleContext &context, Table &links, Table &items)
    : m_context(context), m_links(links), m_items(items), m_gate(items, links) {
    links.onAfterInsert([this](Table &) { afterInsert(); });
    links.onFieldValidate(
        MAS_STOCK_SUPP::M_SUPPLIER,
        [this](Table &, const QString &, const QVariant &code) { return validateSupplier(code); });
    links.onAfterPost([this](Table &) { return afterPost(); });
    links.onPosted([this](Table &) {
        logStockRecord(m_context.user.code,
                       m_context.window.activeWindow() + QStringLiteral("->Supplier Link"),
                       logKey(m_links.text(MAS_STOCK_SUPP::M_SUPPLIER)), kPostAction);
    });
    links.onBeforeDelete([this](Table &) { return beforeDelete(); });
    links.onAfterDelete([this](Table &) { afterDelete(); });
}

// Only afterInsert uses these defaults. They are written as soon as a link row is inserted.
ColumnValues SupplierLinkRules::newLinkDefaults() {
    return {{MAS_STOCK_SUPP::M_ORDERCOST, 0.0},
            {MAS_STOCK_SUPP::M_ORDERCOST2, 0.0},
            {MAS_STOCK_SUPP::M_COSTDATE2, StockDates::date(2050, 1, 1)},
            {MAS_STOCK_SUPP::M_SPCORDERCOST, 0.0},
            {MAS_STOCK_SUPP::M_DATEFROM, StockDates::noPeriod()},
            {MAS_STOCK_SUPP::M_DATETO, StockDates::noPeriod()}};
}

// The key is the item's log key, then " # ", then the supplier code. For example, an item key K
// with supplier S01 gives "K # S01".
QString SupplierLinkRules::logKey(const QString &supplier) const {
    return itemLogKey(m_items) + QStringLiteral(" # ") + supplier;
}

void SupplierLinkRules::takePickedSupplier(const std::optional<QString> &code) {
    // If no link is being edited, a pick is ignored. If nothing was picked, the pending link is
    // cancelled.
    if (!m_links.isEditing())
        return;
    if (!code) {
        m_links.cancel();
        return;
    }
    // Field events on M_SUPPLIER are suspended here, so validateSupplier and its MAS_SUPPLIER
    // lookup do not run. The item columns are copied directly instead.
    Table::FieldEventSuspension picked(m_links, {MAS_STOCK_SUPP::M_SUPPLIER});
    for (const QString &column : kItemColumns)
        m_links.setValue(column, m_items.value(column));
    m_links.setValue(MAS_STOCK_SUPP::M_SUPPLIER, *code);
}

void SupplierLinkRules::afterInsert() {
    for (const auto &[column, value] : newLinkDefaults())
        m_links.setValue(column, value);
}

bool SupplierLinkRules::validateSupplier(const QVariant &code) {
    if (code.toString().isEmpty()) {
        m_links.cancel();
        return false;
    }
    // If the lookup fails, the value is refused without a message. If the supplier is not found,
    // kSupplierNotFound is shown.
    const SqlRow supplier = m_context.app.firstRow(
        QStringLiteral("SELECT M_CODE FROM MAS_SUPPLIER WHERE M_CODE = ?"), {code});
    if (!supplier.ok)
        return false;
    if (!supplier.found) {
        m_context.messages.error(kSupplierNotFound);
        return false;
    }
    for (const QString &column : kItemColumns)
        m_links.setValue(column, m_items.value(column));
    return true;
}

// A post of the item, so its own rules run (its change date among them), in this post's
// transaction.
bool SupplierLinkRules::afterPost() {
    // If the item cannot be put into edit, no item post is made and the link's post still goes on.
    // Only a failed item post fails it.
    if (m_items.edit() && !m_items.post())
        return false;
    const QString linkId = m_items.text(MAS_STOCK::M_PLULINKID);
    // The supplier list is kept only for the item posted last, and only when the setting is on. It
    // holds that item's suppliers sorted by code.
    if (m_context.settings.saveSupplierForNextNewItem &&
        linkId == m_context.memory.lastPostedLinkId) {
        bool ok = false;
        const QStringList suppliers = m_context.app.column(
            QStringLiteral("SELECT M_SUPPLIER FROM MAS_STOCK_SUPP WHERE M_PLULINKID = ? "
                           "ORDER BY M_SUPPLIER"),
            {linkId}, &ok);
        // If reading the list fails, the post fails and the remembered list is kept as it was.
        if (!ok)
            return false;
        m_context.memory.lastSuppliers = suppliers;
    }
    return true;
}

bool SupplierLinkRules::beforeDelete() {
    if (!checkDeleteRight(m_context))
        return false;
    const QString supplier = m_links.text(MAS_STOCK_SUPP::M_SUPPLIER);
    // This is worked out before the delete, while the link row still holds its supplier.
    // afterDelete reads the flag.
    m_deletingDefaultSupplier = supplier == m_items.text(MAS_STOCK::M_DEFAULT_SUPPLIER);
    logStockRecord(m_context.user.code,
                   m_context.window.activeWindow() + QStringLiteral("->Supplier Link"),
                   logKey(supplier), kDeleteAction);
    return true;
}

// The item is changed by statement, not by a post, so the item's own checks do not stand in the
// way of removing a supplier it no longer has.
void SupplierLinkRules::afterDelete() {
    const QString linkId = m_items.text(MAS_STOCK::M_PLULINKID);
    // Either way, M_UPDATE is set. The default supplier is set to NULL only when the deleted link
    // was the default.
    const bool marked =
        m_deletingDefaultSupplier
            ? m_context.app.run(QStringLiteral("UPDATE MAS_STOCK SET M_DEFAULT_SUPPLIER = NULL, "
                                               "M_UPDATE = %1 WHERE M_PLULINKID = ?")
                                    .arg(m_context.app.now()),
                                {linkId})
            : markItemChanged(m_context.app, linkId);
    // The item row is reloaded only if the write succeeded. Otherwise it keeps the values it had.
    if (marked)
        m_items.refresh();
}
