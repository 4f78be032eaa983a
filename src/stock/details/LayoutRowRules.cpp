/*
 * Hooks the layout table's events. A new layout row takes the item's PLU code, link code and link
 * id, and a saved one marks the item changed and is logged as created. A delete needs the delete
 * right, is logged before it goes ahead and marks the item changed afterwards. m_gate is built
 * over the same item and layout tables.
 */
#include "stock/details/LayoutRowRules.h"

#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_CS.h"
#include "data/table/Table.h"
#include "stock/StockActivity.h"
#include "stock/StockRuleContext.h"
#include "stock/StockUser.h"
#include "stock/StockWindowState.h"
#include "stock/items/StockDeleteRight.h"

LayoutRowRules::LayoutRowRules(const StockRuleContext &context, Table &layouts, Table &items)
    : m_context(context), m_layouts(layouts), m_items(items), m_gate(items, layouts) {
    layouts.onAfterInsert([this](Table &) { afterInsert(); });
    // Unlike the after-delete hook, this one hands markItemChanged's result back to the table.
    layouts.onAfterPost([this](Table &) {
        return markItemChanged(m_context.app, m_items.text(MAS_STOCK::M_PLULINKID));
    });
    layouts.onPosted([this](Table &) { logPost(); });
    layouts.onBeforeDelete([this](Table &) { return beforeDelete(); });
    layouts.onAfterDelete(
        [this](Table &) { markItemChanged(m_context.app, m_items.text(MAS_STOCK::M_PLULINKID)); });
}

QString LayoutRowRules::logCaption(const QString &action) const {
    const QString window = m_context.window.activeWindow();
    if (window == StockWindowState::kStockWindow)
        return window + QStringLiteral("->") + action + QStringLiteral(" Attribute & Size");
    return window + QStringLiteral("->") + action;
}

QString LayoutRowRules::logKey() const {
    return itemLogKey(m_items) + QStringLiteral(" # ") + m_layouts.text(MAS_STOCK_CS::M_CS);
}

void LayoutRowRules::afterInsert() {
    // Both tables name these columns alike, so each is copied by name.
    for (const QString &column :
         {MAS_STOCK_CS::M_PLUCODE, MAS_STOCK_CS::M_LINKCODE, MAS_STOCK_CS::M_PLULINKID})
        m_layouts.setValue(column, m_items.value(column));
}

void LayoutRowRules::logPost() {
    logStockRecord(m_context.user.code, logCaption(QStringLiteral("Create")), logKey(),
                   kPostAction);
}

bool LayoutRowRules::beforeDelete() {
    // The right is checked before logging, so a refused delete leaves no log line.
    if (!checkDeleteRight(m_context))
        return false;
    logStockRecord(m_context.user.code, logCaption(QStringLiteral("Delete")), logKey(),
                   kDeleteAction);
    return true;
}
