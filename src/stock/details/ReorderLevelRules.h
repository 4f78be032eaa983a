#pragma once

#include <QString>

class Table;
struct StockRuleContext;

// The rules of an item's re-order levels per store (MAS_STOCK_REORD): none is added while the
// item itself is being entered or changed, and each save is dated.
class ReorderLevelRules {
public:
    static const QString kStoreDescription; // calculated "STORE_DESC"

    ReorderLevelRules(const StockRuleContext &context, Table &levels, Table &items);

private:
    void afterInsert();
    bool beforePost();

    const StockRuleContext &m_context;
    Table &m_levels;
    Table &m_items;
};
