#pragma once

#include "data/master/LinkFilter.h"
#include "data/table/BoundSql.h"
#include "stock/StockWindowState.h"

// What the stock window's grid and its trimming search list show: the items the ticked boxes of
// the filter bar ask for, always within what the user's link filter allows (the bar narrows a
// linked user's list, it never widens it).
class StockBrowseFilter {
public:
    // The ticked boxes with a value, in the order brand, category, group, department, type, e.g.
    // "M_BRAND = ? and M_TYPE = ?"; empty when no box contributes. A type entry contributes its
    // code, the first two characters ("NM - Normal Item").
    static BoundSql barCondition(const StockFilterBar &bar);
    // Whether a box adds to the condition: ticked and not empty.
    static bool contributes(const FilterBox &box);
    // The link filter's condition and the bar's, either empty when it adds nothing.
    static BoundSql condition(const StockFilterBar &bar, const LinkFilter &link);
};
