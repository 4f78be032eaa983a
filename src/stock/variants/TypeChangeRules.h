#pragma once

#include "stock/browse/StockCommandRules.h"

class SqlRunner;

// Whether the type of the stock record may be changed (checked when its type list is opened):
// a "NF" record freely; another non-attribute-and-size item only at a zero balance; never an
// attribute-and-size child, nor a parent once it has two children or more.
class TypeChangeRules {
public:
    static StockCommandRules::Refusal check(SqlRunner &sql, const Table &item);
};
