#pragma once

#include <QString>

class DatabaseConnection;
class Progress;

struct DemoStockResult {
    bool ok = true;
    bool cancelled = false;
    QString errorText;
    qint64 itemsBefore = 0; // the stock items the store held already
    qint64 itemsAdded = 0;
};

// Brings the store up to count stock items with demo items numbered on from the items it holds,
// so an earlier, smaller or interrupted load is completed: the item row, a price row per price
// level that is added to new items automatically, the supplier link and the barcode row, all
// derived from the item's number and the demo catalogue, generated inside the database in
// batches. The whole load is one transaction that holds the store's write lock from its start:
// a stop, a failure or a killed process leaves the store as it was. A load larger than the
// store drops the item tables' secondary indexes and builds them again before it commits, so
// the store never goes without them; it should not be in use meanwhile.
class DemoStockItems {
public:
    // PLU codes are seven digits.
    static constexpr qint64 kMaxItems = 9'999'999;

    static DemoStockResult add(const DatabaseConnection &connection, qint64 count,
                               Progress &progress);
};
