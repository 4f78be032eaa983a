#pragma once

#include "data/SqlRunner.h"
#include "stock/details/PendingMasterPost.h"

#include <optional>

class Table;
struct StockRuleContext;

// The rules of an item's supplier links (MAS_STOCK_SUPP): a new link's defaults, a supplier code
// that must exist, the item marked changed by every saved or deleted link, the suppliers
// remembered for the next new item, and a deleted default supplier cleared from the item.
class SupplierLinkRules {
public:
    static const QString kSupplierNotFound; // "Supplier Code Not Found !"

    SupplierLinkRules(const StockRuleContext &context, Table &links, Table &items);

    // What a new link starts with besides its supplier and item.
    static ColumnValues newLinkDefaults();
    // A supplier chosen from the supplier list for the row being edited: the row takes it with
    // the item's columns, without the check of a typed code. No choice drops the row's pending
    // changes.
    void takePickedSupplier(const std::optional<QString> &code);

private:
    void afterInsert();
    bool validateSupplier(const QVariant &code);
    bool afterPost();
    bool beforeDelete();
    void afterDelete();
    QString logKey(const QString &supplier) const;

    const StockRuleContext &m_context;
    Table &m_links;
    Table &m_items;
    PendingMasterPost m_gate;
    bool m_deletingDefaultSupplier = false;
};
