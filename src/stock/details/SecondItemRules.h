#pragma once

#include "stock/StockChangeLog.h"
#include "stock/StockChangeWatch.h"
#include "stock/items/ItemUniqueCodes.h"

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
    // Its cost log lines and its change date, in the post's transaction.
    bool writeFollowUps();

    const StockRuleContext &m_context;
    Table &m_items;
    StockChangeLog m_log;
    StockChangeWatch m_costWatch;
    ItemUniqueCodes m_uniqueCodes;
};
