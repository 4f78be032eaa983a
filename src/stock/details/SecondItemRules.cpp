#include "stock/details/SecondItemRules.h"

#include "columns/MAS_STOCK.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "stock/StockActivity.h"
#include "stock/StockRuleContext.h"
#include "stock/StockUser.h"
#include "stock/StockWindowState.h"
#include "stock/items/ItemStatus.h"
#include "stock/items/StockDeleteRight.h"

SecondItemRules::SecondItemRules(const StockRuleContext &context, Table &items)
    : m_context(context), m_items(items), m_log(context.app),
      m_costWatch(StockChangeWatch::itemCost(context.settings, context.user, m_log)),
      m_uniqueCodes(context) {
    items.onAfterInsert(
        [](Table &item) { item.setValue(MAS_STOCK::M_STATUS, ItemStatus::kNewStatus); });
    items.onAfterEdit([this](Table &) { afterEdit(); });
    items.onBeforePost([this](Table &) { return beforePost(); });
    items.onAfterPost([this](Table &) { return writeFollowUps(); });
    items.onPosted([this](Table &) {
        logStockRecord(m_context.user.code, m_context.window.activeWindow(), itemLogKey(m_items),
                       kPostAction);
    });
    items.onBeforeDelete([this](Table &) { return checkDeleteRight(m_context); });
}

void SecondItemRules::afterEdit() {
    m_costWatch.remember(m_items);
}

bool SecondItemRules::beforePost() {
    m_log.discardQueued();
    if (!m_uniqueCodes.check(m_items))
        return false;
    return m_costWatch.stampChanges(m_items, m_context.app);
}

bool SecondItemRules::writeFollowUps() {
    if (!m_log.writeQueued() ||
        !markItemChanged(m_context.app, m_items.text(MAS_STOCK::M_PLULINKID)))
        return false;
    m_items.refresh();
    return true;
}
