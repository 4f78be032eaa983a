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
// messages and notices, the module's memory, and its one connection, CoStockDB: homed on the
// application database, it reaches the other four too, so an item's post and everything it
// writes elsewhere are one transaction.
struct StockRuleContext {
    const StockSettings &settings;
    const StockUser &user;
    StockWindowState &window;
    Messages &messages;
    StockNotices &notices;
    StockMemory &memory;
    SqlRunner &app;
};
