#pragma once

#include "setup/DemoStockItems.h"

#include <QString>

struct DemoDataResult {
    bool ok = true;
    QString errorText;
    int masterRowsAdded = 0;
    qint64 itemsAdded = 0;
    bool alreadyPresent = false; // the store held stock items already, so none were added
};

// A believable sample chain for trying the program out: three stores (S001 is the one with
// M_DEFAULT "T"), their regions and types, price levels, taxes and POS tax slots,
// measurements, classification, suppliers, terminals, tenders and shifts, and itemCount stock
// items with prices, barcodes and supplier links. Master tables that hold rows are left as they
// are, and no items are added to a store that has any. A stop asked for through progress keeps
// the items written so far, whole, and reports that it stopped.
class DemoData {
public:
    static constexpr qint64 kMaxItems = DemoStockItems::kMaxItems;

    static DemoDataResult install(const DatabaseConnection &connection, qint64 itemCount,
                                  Progress &progress);
};
