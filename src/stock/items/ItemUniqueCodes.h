#pragma once

#include <QStringList>

class Table;
struct StockRuleContext;

// No two items share a barcode (main or additional) or an ALU: a post that would is refused with
// the code named and its edit focused.
class ItemUniqueCodes {
public:
    explicit ItemUniqueCodes(const StockRuleContext &context) : m_context(context) {}

    // Barcode, then ALU; false after the refusal was shown.
    bool check(const Table &item);

private:
    // The code of field is in no other item's row of the tables (fixed names, each with the
    // field and M_PLULINKID).
    bool isUnique(const Table &item, const QString &field, const QString &caption,
                  const QStringList &tables);

    const StockRuleContext &m_context;
};
