#pragma once

#include "data/SqlRunner.h"

class Table;
struct StockSettings;

// What a new price row starts with, whether the user inserts it or the item's post adds one per
// automatic price level: the item's keys, offers switched off, no mix and match, one unit of
// one, and (for rows that take it) the default sales tax.
class PriceRowDefaults {
public:
    PriceRowDefaults(SqlRunner &app, const StockSettings &settings);

    // After insert of a row in the table; the sales tax is applySalesTax's.
    void applyTo(Table &prices, const Table &item);
    // The default sales tax (DEFAULT_SALES_TAX "Y"), when the row or the item has no sales
    // tax yet; its tax amount follows the price before tax. False when the look-up failed.
    bool applySalesTax(Table &prices, const Table &item);
    // A complete new row of the item at a price level, for an insert statement.
    ColumnValues newRow(const Table &item, const QString &level);

private:
    struct SalesTax {
        bool ok = true;
        bool found = false;
        QString code;
        double rate = 0.0;
    };

    ColumnValues defaults(const Table &item) const;
    SalesTax defaultSalesTax();

    SqlRunner &m_app;
    const StockSettings &m_settings;
};
