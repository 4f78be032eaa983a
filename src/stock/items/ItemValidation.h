#pragma once

#include "stock/items/ItemUniqueCodes.h"

class StockChangeWatch;
class StockChangeLog;
class Table;
struct StockRuleContext;

// The checks and stamps of an item's post, in their order: the window's tax boxes, a new
// item's identity and default taxes, the classification, the user's link, unique codes, type,
// mandatory taxes, matrix position, what is remembered for the next item, the cost change and
// the status. A refusal tells the user, names the field to correct and leaves the item in edit.
class ItemValidation {
public:
    static const QString kPluCodeEmpty; // "Plu Code Empty !\r\nPlease key in the plu code."
    static const QString kPluCodeFixed; // an existing item's PLU code cannot change

    ItemValidation(const StockRuleContext &context, StockChangeWatch &costWatch,
                   StockChangeLog &log);

    bool check(Table &item);

private:
    void takeWindowChoices(Table &item);
    bool checkNewItem(Table &item);
    bool checkPluCodeKept(const Table &item);
    bool checkPluCodeNotABarcode(const Table &item);
    void applyDefaultTaxes(Table &item);
    bool checkDefaultLinkage(const Table &item);
    bool checkUserLink(const Table &item);
    bool checkType(const Table &item);
    bool checkMandatoryTaxes(const Table &item);
    void setMatrixPosition(Table &item);
    void remember(const Table &item);
    void stampStatus(Table &item);
    bool refuse(const QString &message, const QString &focusField = {});

    const StockRuleContext &m_context;
    StockChangeWatch &m_costWatch;
    StockChangeLog &m_log;
    ItemUniqueCodes m_uniqueCodes;
};
