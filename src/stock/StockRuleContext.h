#pragma once

#include <QStringList>

#include "stock/items/StockLinkage.h"

class Messages;
class StockNotices;
class SqlRunner;
class StockWindowState;
struct StockSettings;
struct StockUser;

// What the stock data module remembers between posts while the stock window is open.
struct StockMemory {
    QString lastPostedLinkId;
    PerLinkage<QString> lastLinkage; // of the last item inserted
    QString lastStockPack;
    QStringList lastSuppliers; // supplier codes of the last item inserted
    QStringList autoAddLevels; // price levels with M_AUTO_ADD "T"
};

// What every rule of the stock data module works with: the settings, the user, the window,
// messages and notices, the module's memory, and its four connections (CoStockDB on the
// application database, CoStockStkDB, CoStockSysDB, CoStockHisDB).
struct StockRuleContext {
    const StockSettings &settings;
    const StockUser &user;
    StockWindowState &window;
    Messages &messages;
    StockNotices &notices;
    StockMemory &memory;
    SqlRunner &app;
    SqlRunner &stock;
    SqlRunner &system;
    SqlRunner &history;
};
