#pragma once

#include "stock/prices/PriceRowDefaults.h"

class StockChangeLog;
class Table;
struct StockRuleContext;

// What follows a saved item, in order: its change date, its cost log lines, the stores'
// average cost (unless costs are averaged), its supplier links' matrix position, the suppliers
// and price levels a new item gets, the locks, the activity log, the offer to define a
// package's components, and its barcode in the list of barcodes.
class ItemFollowUp {
public:
    ItemFollowUp(const StockRuleContext &context, StockChangeLog &log, Table &supplierLinks,
                 Table &prices);

    void apply(Table &item);

private:
    void setSupplierMatrixPosition(const Table &item);
    void addRememberedSuppliers(const Table &item);
    void addAutomaticPriceLevels(const Table &item);
    bool hasRows(const QString &table, const QString &linkId);
    void askForPackageComponents(const Table &item);
    void listMainBarcode(const Table &item);

    const StockRuleContext &m_context;
    StockChangeLog &m_log;
    Table &m_supplierLinks;
    Table &m_prices;
    PriceRowDefaults m_priceDefaults;
};
