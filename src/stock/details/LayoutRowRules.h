#pragma once

#include <QString>

#include "stock/details/PendingMasterPost.h"

class Table;
struct StockRuleContext;

// The rules of an attribute-and-size parent's layout rows (MAS_STOCK_CS): the item's keys
// copied in, every saved or deleted layout logged and marking the item changed.
class LayoutRowRules {
public:
    LayoutRowRules(const StockRuleContext &context, Table &layouts, Table &items);

private:
    void afterInsert();
    void logPost();
    bool beforeDelete();
    // "->Create" or "->Delete" after the attribute-and-size window's caption; from the stock
    // window "->Create Attribute & Size" or "->Delete Attribute & Size".
    QString logCaption(const QString &action) const;
    QString logKey() const;

    const StockRuleContext &m_context;
    Table &m_layouts;
    Table &m_items;
    PendingMasterPost m_gate;
};
