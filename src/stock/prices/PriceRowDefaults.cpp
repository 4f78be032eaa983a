/*
 * Fills a new MAS_STOCK_PRICE row with its starting values: the item's PLU and link keys, date and
 * time periods switched off with whole-day time bounds, no mix and match, no tax amount, and a
 * quantity and of-quantity of 1. defaults builds that list on each call. applyTo writes it into
 * the table's current row with field events held back, and newRow returns it with the level and
 * default sales tax added, for an insert statement. applySalesTax and newRow each look the default
 * sales tax up again through defaultSalesTax.
 */
#include "stock/prices/PriceRowDefaults.h"

#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_PRICE.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "stock/StockDates.h"
#include "stock/StockSettings.h"

PriceRowDefaults::PriceRowDefaults(SqlRunner &app, const StockSettings &settings)
    : m_app(app), m_settings(settings) {}

ColumnValues PriceRowDefaults::defaults(const Table &item) const {
    // PriceRow reads any M_TAX_INCLUSIVE other than "T" as false, so "F" is the false value for
    // all three flags set here.
    const QString no = QStringLiteral("F");
    return {
        {MAS_STOCK_PRICE::M_PLUCODE, item.text(MAS_STOCK::M_PLUCODE)},
        {MAS_STOCK_PRICE::M_LINKCODE, item.text(MAS_STOCK::M_LINKCODE)},
        {MAS_STOCK_PRICE::M_PLULINKID, item.text(MAS_STOCK::M_PLULINKID)},
        {MAS_STOCK_PRICE::M_DATEACTIVE, no},
        {MAS_STOCK_PRICE::M_DATEFROM, StockDates::noPeriod()},
        {MAS_STOCK_PRICE::M_DATETO, StockDates::noPeriod()},
        {MAS_STOCK_PRICE::M_TIMEACTIVE, no},
        {MAS_STOCK_PRICE::M_TIMEFROM, StockDates::timeOfDay(0, 0)},
        {MAS_STOCK_PRICE::M_TIMETO, StockDates::timeOfDay(23, 59)},
        {MAS_STOCK_PRICE::M_MIX_MATCH, QStringLiteral("N")},
        // A row without tax carries no tax, stored as such for the terminals.
        {MAS_STOCK_PRICE::M_TAX_INCLUSIVE, no},
        {MAS_STOCK_PRICE::M_TAX_AMT, 0.0},
        // The quantities are part of the row's key, which the server keeps from being empty.
        {MAS_STOCK_PRICE::M_QTY, 1.0},
        {MAS_STOCK_PRICE::M_OFQTY, 1.0},
    };
}

// The suspended columns come from the same list that is written, so every default column is set
// without a field handler firing.
void PriceRowDefaults::applyTo(Table &prices, const Table &item) {
    const ColumnValues values = defaults(item);
    QStringList columns;
    for (const auto &[column, value] : values)
        columns.append(column);
    // Defaults are no typing: one unit of no break yet must not be refused as a quantity.
    Table::FieldEventSuspension quiet(prices, columns);
    for (const auto &[column, value] : values)
        prices.setValue(column, value);
}

// With no default code configured, this returns ok true and found false, so callers skip the tax
// without reporting a failure.
PriceRowDefaults::SalesTax PriceRowDefaults::defaultSalesTax() {
    SalesTax tax;
    if (m_settings.defaultSalesTax.isEmpty())
        return tax;
    const SqlRow row = m_app.firstRow(QStringLiteral("SELECT M_TAX_CODE, M_RATE FROM MAS_TAX "
                                                     "WHERE M_TAX_GROUP = 'S' AND M_CODE = ?"),
                                      {m_settings.defaultSalesTax});
    tax.ok = row.ok;
    tax.found = row.found;
    tax.code = row.value(0).toString();
    tax.rate = row.value(1).toDouble();
    return tax;
}

bool PriceRowDefaults::applySalesTax(Table &prices, const Table &item) {
    const SalesTax tax = defaultSalesTax();
    // If either the row or the item lacks a sales tax, the row takes the default, even when the
    // row already has its own. ok is false only when the look-up failed.
    if (!tax.found || (!prices.text(MAS_STOCK_PRICE::M_SALES_TAX).isEmpty() &&
                       !item.text(MAS_STOCK::M_SALES_TAX).isEmpty()))
        return tax.ok;
    Table::FieldEventSuspension quiet(
        prices,
        {MAS_STOCK_PRICE::M_SALES_TAX, MAS_STOCK_PRICE::M_TAX_RATE, MAS_STOCK_PRICE::M_TAX_AMT});
    prices.setValue(MAS_STOCK_PRICE::M_SALES_TAX, tax.code);
    prices.setValue(MAS_STOCK_PRICE::M_TAX_RATE, tax.rate);
    // The amount is not rounded here: a price before tax of 10 at a rate of 6 stores 0.6.
    prices.setValue(MAS_STOCK_PRICE::M_TAX_AMT,
                    prices.number(MAS_STOCK_PRICE::M_SUBTOTAL) * tax.rate / 100.0);
    return true;
}

// Unlike applySalesTax, the tax is added whenever it is found, without looking at the item's sales
// tax. M_TAX_AMT stays at 0, and a failed look-up is not reported.
ColumnValues PriceRowDefaults::newRow(const Table &item, const QString &level) {
    ColumnValues row = defaults(item);
    row.append({MAS_STOCK_PRICE::M_LEVEL, level});
    const SalesTax tax = defaultSalesTax();
    if (tax.found) {
        row.append({MAS_STOCK_PRICE::M_SALES_TAX, tax.code});
        row.append({MAS_STOCK_PRICE::M_TAX_RATE, tax.rate});
    }
    return row;
}
