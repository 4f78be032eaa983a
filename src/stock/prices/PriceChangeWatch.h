#pragma once

#include "stock/prices/FourDecimals.h"

class StockChangeLog;
class Table;
struct StockSettings;
struct StockUser;

// The selling price and offer price of a price row at the start of its edit, and what a post
// that changes them records when STOCK_LOG is on: who, when, from what, and a line in the
// price or offer-price log.
class PriceChangeWatch {
public:
    PriceChangeWatch(const StockSettings &settings, const StockUser &user, StockChangeLog &log);

    void remember(const Table &priceRow);
    // A new row starts from no prices.
    void forget();
    // Before post: stamps the row and queues the log lines of the prices that differ from the
    // remembered ones at four decimals.
    void stampChanges(Table &priceRow);

private:
    const StockSettings &m_settings;
    const StockUser &m_user;
    StockChangeLog &m_log;
    FourDecimals m_price;
    FourDecimals m_offerPrice;
};
