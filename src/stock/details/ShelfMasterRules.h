#pragma once

#include <QString>

class Table;
struct StockRuleContext;

// The shelf master (MAS_SHELF) as the shelf maintenance dialog edits it: saves and deletes are
// logged, deletes need DELMAS.
class ShelfMasterRules {
public:
    static const QString kCaption; // "Stock->Shelf Maintenance"

    ShelfMasterRules(const StockRuleContext &context, Table &shelves);
};
