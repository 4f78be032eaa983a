#pragma once

#include <QString>

class Table;
struct StockRuleContext;

// When an item may be deleted (the right, the active and zero-balance restrictions, never an
// attribute-and-size child, a parent only when the user agrees to lose its children), and what
// goes with it: everything that refers to the item, in the transaction of the item's own delete.
class ItemDeleteRules {
public:
    static const QString kChildDenied;    // "Delete Attribute & Size item, may cause ..."
    static const QString kParentQuestion; // "Delete AS Parent Item !\r\n..."

    explicit ItemDeleteRules(const StockRuleContext &context) : m_context(context) {}

    // Runs as the item table's before-delete rule: the checks, then the rows that refer to the
    // item. The table deletes the item row after it, in the same transaction.
    bool beforeDelete(const Table &item);
    // Runs as the item table's after-delete rule: the delete is logged once it is done.
    void afterDelete();

private:
    bool mayDelete(const Table &item);
    bool hasZeroBalance(const QString &linkId);
    bool heldByNoPromotion(const Table &item);

    const StockRuleContext &m_context;
    QString m_deletedLogKey;
};
