#pragma once

#include "data/SqlRunner.h"
#include "stock/StockChangeLog.h"
#include "stock/StockChangeWatch.h"
#include "stock/details/BulkWrite.h"
#include "stock/items/ItemUniqueCodes.h"

class Table;
struct StockRuleContext;

// The rules of the second view of the items (the children of an attribute-and-size parent, the
// rows of the bulk update): a new row's status, the change date and cost snapshot at edit
// start, unique barcode and ALU, the cost log, the activity log, and deletes only with DELMAS.
class SecondItemRules {
public:
    SecondItemRules(const StockRuleContext &context, Table &items);

    // The same field values written to the listed items in one statement, with what the post
    // of each writes besides: the change date, and once committed the activity log's lines.
    // Where a post would do more for one of them (refuse a barcode or ALU another item holds,
    // stamp a cost change for the stock log), nothing is written (PostEach).
    BulkWrite writeAll(const QStringList &linkIds, const ColumnValues &values);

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
