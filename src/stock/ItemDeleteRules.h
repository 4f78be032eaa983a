#pragma once

#include <QString>

class Table;
struct StockRuleContext;

// When an item may be deleted (the right, the active and zero-balance restrictions, never an
// attribute-and-size child, a parent only when the user agrees to lose its children), and the
// delete itself: the item with everything that refers to it, in one transaction.
class ItemDeleteRules {
public:
    static const QString kChildDenied;    // "Delete Attribute && Size item, may cause ..."
    static const QString kParentQuestion; // "Delete AS Parent Item !\r\n..."

    explicit ItemDeleteRules(const StockRuleContext &context) : m_context(context) {}

    // Runs as the item table's before-delete rule. The item row is deleted here, with its
    // cascade; the table's own delete then finds nothing left to do.
    bool deleteItem(const Table &item);

private:
    bool mayDelete(const Table &item);
    bool hasZeroBalance(const QString &linkId);

    const StockRuleContext &m_context;
};
