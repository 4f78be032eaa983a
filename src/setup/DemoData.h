#pragma once

#include "setup/DemoStockItems.h"

#include <QString>

struct DemoDataResult {
    bool ok = true;
    QString errorText;
    int masterRowsAdded = 0;
    qint64 itemsBefore = 0; // the stock items the store held before this run
    qint64 itemsAdded = 0;
};

// A believable sample chain for trying the program out: three stores (S001 is the one with
// M_DEFAULT "T"), their regions and types, price levels, taxes and POS tax slots,
// measurements, classification, suppliers, terminals, tenders and shifts, and itemCount stock
// items with prices, barcodes and supplier links, and three promotions over some of them. Master
// tables that hold rows are left as they are, and a store with fewer than itemCount items gets the
// rest, so a load that was stopped can be run again to finish it. A stop asked for through progress
// adds no items and says so.
class DemoData {
public:
    static constexpr qint64 kMaxItems = DemoStockItems::kMaxItems;

    static DemoDataResult install(const DatabaseConnection &connection, qint64 itemCount,
                                  Progress &progress);
};
