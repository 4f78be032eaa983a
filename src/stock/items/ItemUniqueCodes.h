#pragma once

#include <QString>

class Table;
struct StockRuleContext;

// No two items share a barcode or an ALU: a post that would is refused with the code named and
// its edit focused.
class ItemUniqueCodes {
public:
    explicit ItemUniqueCodes(const StockRuleContext &context) : m_context(context) {}

    // Barcode, then ALU; false after the refusal was shown.
    bool check(const Table &item);

private:
    bool isUnique(const Table &item, const QString &field, const QString &caption);

    const StockRuleContext &m_context;
};
