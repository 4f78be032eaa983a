#pragma once

#include "stock/items/ItemCostWatch.h"
#include "stock/items/ItemUniqueCodes.h"
#include "stock/StockChangeLog.h"

class Table;
struct StockRuleContext;

// The rules of the second view of the items (the children of an attribute-and-size parent, the
// rows of the bulk update): a new row's status, the change date and cost snapshot at edit
// start, unique barcode and ALU, the cost log, the activity log, and deletes only with DELMAS.
class SecondItemRules {
public:
    SecondItemRules(const StockRuleContext &context, Table &items);

private:
    void afterEdit();
    bool beforePost();
    void afterPost();

    const StockRuleContext &m_context;
    Table &m_items;
    StockChangeLog m_log;
    ItemCostWatch m_costWatch;
    ItemUniqueCodes m_uniqueCodes;
};
