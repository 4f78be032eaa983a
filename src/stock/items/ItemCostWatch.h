#pragma once

#include "stock/prices/FourDecimals.h"

class StockChangeLog;
class Table;
struct StockSettings;
struct StockUser;

// The unit cost of an item at the start of its edit, and what a post that changes it records
// when STOCK_LOG is on: who changed it, when, from what, and a line of the cost log.
class ItemCostWatch {
public:
    ItemCostWatch(const StockSettings &settings, const StockUser &user, StockChangeLog &log);

    void remember(const Table &item);
    // A new item starts from no cost.
    void forget() { m_remembered = {}; }
    // Before post: stamps the item and queues the log line when the cost differs from the
    // remembered one at four decimals.
    void stampChange(Table &item);

private:
    const StockSettings &m_settings;
    const StockUser &m_user;
    StockChangeLog &m_log;
    FourDecimals m_remembered;
};
