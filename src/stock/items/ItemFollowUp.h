#pragma once

#include "data/SqlRunner.h"
#include "stock/prices/PriceRowDefaults.h"

class StockChangeLog;
class Table;
struct StockRuleContext;

// What follows a saved item. Written in the item's own transaction, in order: its cost log
// lines, its change date, the stores' average cost (unless costs are averaged), its supplier
// links' matrix position, the suppliers and price levels a new item gets, and its barcode in the
// list of barcodes. Once committed: the locks, the activity log and the offer to define a
// package's components.
class ItemFollowUp {
public:
    ItemFollowUp(const StockRuleContext &context, StockChangeLog &log, Table &supplierLinks,
                 Table &prices);

    // False when a write failed (the user was told); the item's post then fails with it.
    bool write(Table &item);
    void announce(Table &item);

private:
    bool setSupplierMatrixPosition(const Table &item);
    bool addRememberedSuppliers(const Table &item);
    bool addAutomaticPriceLevels(const Table &item);
    SqlRow anyRow(const QString &table, const QString &linkId);
    void askForPackageComponents(const Table &item);

    const StockRuleContext &m_context;
    StockChangeLog &m_log;
    Table &m_supplierLinks;
    Table &m_prices;
    PriceRowDefaults m_priceDefaults;
};
