#pragma once

#include <QString>

class DatabaseConnection;
class Progress;

struct DemoStockResult {
    bool ok = true;
    bool cancelled = false;
    QString errorText;
    qint64 itemsAdded = 0;
};

// Generates demo stock items 1..count inside the database: the item row, a price row per
// price level that is added to new items automatically, the supplier link and the barcode
// row, all derived from the item's number and the demo catalogue. Items are written in
// batches, one transaction each, so a stop or a failure leaves whole items only. The item
// tables' secondary indexes are dropped for the run and built again at its end, so the
// store should not be in use meanwhile.
class DemoStockItems {
public:
    // PLU codes are seven digits.
    static constexpr qint64 kMaxItems = 9'999'999;

    static DemoStockResult add(const DatabaseConnection &connection, qint64 count,
                               Progress &progress);
};
