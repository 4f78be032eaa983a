#pragma once

#include "core/Messages.h"

#include <optional>

class SqlRunner;
class Table;

// Which of the stock window's commands the current item refuses, and with what: the checks the
// window runs before it opens the windows of variants and opening balances.
class StockCommandRules {
public:
    struct Message {
        QString text;
        Messages::Button button = Messages::Button::Ok;
    };
    using Refusal = std::optional<Message>;

    // "Attr && Size": an attribute-and-size parent needs attribute and size codes; any item
    // that is neither parent nor child is refused.
    static Refusal attributeSize(const Table &item, bool attributeSizeCodesExist);
    // "Update AS": only an attribute-and-size parent.
    static Refusal updateAttributeSize(const Table &item);
    // "Opening": no opening balance for items that are not counted.
    static Refusal openingBalance(const Table &item);
    // Whether the item's type may be changed, checked as its type list is opened.
    static Refusal typeChange(SqlRunner &sql, const Table &item);

    static bool isAttributeSizeParent(const Table &item);
    static bool isAttributeSizeChild(const Table &item);
};
