#pragma once

#include "stock/details/PendingMasterPost.h"

#include <QString>

class QVariant;
class Table;
struct StockRuleContext;

// The rules of an item's shelf tags (MAS_STOCK_SHELFTAG): a shelf code that must exist, the
// item's codes copied in, each save dated, and the item marked changed.
class ShelfTagRules {
public:
    static const QString kShelfNotFound; // "Shelf Tag Code Not Found !"

    ShelfTagRules(const StockRuleContext &context, Table &tags, Table &items);

private:
    bool validateShelf(const QVariant &code);

    const StockRuleContext &m_context;
    Table &m_tags;
    Table &m_items;
    PendingMasterPost m_gate;
};
