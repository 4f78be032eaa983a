#pragma once

#include <QString>

class StockChangeWatch;
class Table;
struct StockRuleContext;

// What a new item starts with: the settings' defaults, the classification of the ticked filter
// boxes or of the last item inserted, and the window made ready for the PLU code.
class NewItemDefaults {
public:
    NewItemDefaults(const StockRuleContext &context, StockChangeWatch &costWatch);

    void applyTo(Table &item);

private:
    void applyLinkage(Table &item);

    const StockRuleContext &m_context;
    StockChangeWatch &m_costWatch;
};
