/*
 * Tracks an item's unit cost across an edit. remember() keeps the cost at the start, rounded to
 * four decimals. stampChange(), run before post, compares the current cost with it, and when
 * STOCK_LOG is on and they differ it writes the user, time, old cost and source into the item. It
 * then queues a cost log line under the item's link id.
 */
#include "stock/items/ItemCostWatch.h"

#include "columns/MAS_STOCK.h"
#include "data/table/Table.h"
#include "stock/StockChangeLog.h"
#include "stock/StockSettings.h"
#include "stock/StockUser.h"

#include <QDateTime>

ItemCostWatch::ItemCostWatch(const StockSettings &settings, const StockUser &user,
                             StockChangeLog &log)
    : m_settings(settings), m_user(user), m_log(log) {}

void ItemCostWatch::remember(const Table &item) {
    m_remembered = FourDecimals::of(item.number(MAS_STOCK::M_UNITCOST));
}

void ItemCostWatch::stampChange(Table &item) {
    const double cost = item.number(MAS_STOCK::M_UNITCOST);
    if (!m_settings.stockLog || FourDecimals::of(cost) == m_remembered)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    // The old cost written and logged is the remembered, rounded value, not a fresh read of the
    // row.
    const double oldCost = m_remembered.value();
    item.setValue(MAS_STOCK::M_USER, m_user.code);
    item.setValue(MAS_STOCK::M_UPDATE_COST, now);
    item.setValue(MAS_STOCK::M_UNITCOST_OLD, oldCost);
    item.setValue(MAS_STOCK::M_UNITCOST_FROM, StockChangeLog::kSource);
    m_log.queue(item.text(MAS_STOCK::M_PLULINKID), StockLogMemo::Cost,
                StockChangeLog::costLine(now, m_user.code, oldCost, cost, StockChangeLog::kSource,
                                         m_settings.pricing.pictures));
}
