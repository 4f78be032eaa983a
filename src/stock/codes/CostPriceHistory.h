#pragma once

#include "data/SqlRunner.h"
#include "stock/StockChangeLog.h"

#include <memory>
#include <optional>

class DatabaseConnection;
class Messages;
class Table;

// An item's last cost and price changes and its change-log memos, as the history dialog shows
// them: the price rows of the module's current item with their level's description, the three
// memos, and clearing one memo or all of them (DELCPL shows the commands, CHGMAS enables them).
class CostPriceHistory {
public:
    static const QString kCaption;          // "Stock->Cost/Price History"
    static const QString kClearQuestion;    // "Are You Sure To Clear ?"
    static const QString kLevelDescription; // calculated: the price level's description
    static const QString kDeleteRight;      // "DELCPL"

    struct Memos {
        QString cost, price, offerPrice;
        QString of(StockLogMemo memo) const;
    };

    // The description of a price level; empty for no such level.
    static QString levelDescription(const QSqlDatabase &db, const QVariant &level);

    CostPriceHistory(const DatabaseConnection &connection, Table &items, Messages &messages,
                     const QString &userCode);
    ~CostPriceHistory();

    bool open();
    // The price rows of the current item, read only.
    Table &priceRows() { return *m_priceRows; }
    // The current item's memos; nothing when they could not be read (the user was told).
    std::optional<Memos> memos();
    // Asks, then empties that memo, or all three when none is named; false when the user said
    // No or the update failed.
    bool clear(std::optional<StockLogMemo> memo);

private:
    Table &m_items;
    Messages &m_messages;
    QString m_userCode;
    SqlRunner m_sql;
    std::unique_ptr<Table> m_priceRows;
};
