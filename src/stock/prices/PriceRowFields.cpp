/*
 * Maps MAS_STOCK_PRICE columns onto PriceRow fields through two tables of member pointers, so that
 * read, write and columns all walk the same list. Numbers are read with number(). M_TAX_INCLUSIVE
 * is the one text column, and only exactly "T" reads as true. write sets only values that differ
 * from the before row, with field events suspended on every mapped column.
 */
#include "stock/prices/PriceRowFields.h"

#include "columns/MAS_STOCK_PRICE.h"
#include "data/table/Table.h"

namespace {

// A column that holds one plain number field of the row.
struct NumberColumn {
    QString name;
    double PriceRow::*field;
};

// An offer column needs two pointers: which offer of the row, and which field of that offer.
struct OfferColumn {
    QString name;
    PriceOffer PriceRow::*offer;
    double PriceOffer::*field;
};

const NumberColumn kNumberColumns[] = {
    {MAS_STOCK_PRICE::M_QTY, &PriceRow::qty},
    {MAS_STOCK_PRICE::M_OFQTY, &PriceRow::ofQty},
    {MAS_STOCK_PRICE::M_PRICE, &PriceRow::price},
    {MAS_STOCK_PRICE::M_TAX_RATE, &PriceRow::taxRate},
    {MAS_STOCK_PRICE::M_TAX_AMT, &PriceRow::taxAmt},
    {MAS_STOCK_PRICE::M_SUBTOTAL, &PriceRow::subtotal},
    {MAS_STOCK_PRICE::M_PROFIT, &PriceRow::profit},
    {MAS_STOCK_PRICE::M_MARKUP, &PriceRow::markup},
    {MAS_STOCK_PRICE::M_MARKDOWN, &PriceRow::markdown},
};

const OfferColumn kOfferColumns[] = {
    {MAS_STOCK_PRICE::M_DISCPERC, &PriceRow::offer, &PriceOffer::discPerc},
    {MAS_STOCK_PRICE::M_DISCAMT, &PriceRow::offer, &PriceOffer::discAmt},
    {MAS_STOCK_PRICE::M_DISCPRICE, &PriceRow::offer, &PriceOffer::discPrice},
    {MAS_STOCK_PRICE::M_DISCPERC2, &PriceRow::offer2, &PriceOffer::discPerc},
    {MAS_STOCK_PRICE::M_DISCAMT2, &PriceRow::offer2, &PriceOffer::discAmt},
    {MAS_STOCK_PRICE::M_DISCPRICE2, &PriceRow::offer2, &PriceOffer::discPrice},
};

// Exact comparison: a value the computation left alone is not set, so its column is not touched.
void writeChanged(Table &prices, const QString &column, double before, double after) {
    if (before != after)
        prices.setValue(column, after);
}

} // namespace

namespace PriceRowFields {

// Built once, on the first call, from both tables plus M_TAX_INCLUSIVE.
const QStringList &columns() {
    static const QStringList names = [] {
        QStringList list;
        for (const NumberColumn &column : kNumberColumns)
            list.append(column.name);
        for (const OfferColumn &column : kOfferColumns)
            list.append(column.name);
        list.append(MAS_STOCK_PRICE::M_TAX_INCLUSIVE);
        return list;
    }();
    return names;
}

PriceRow read(const RecordValues &prices) {
    PriceRow row;
    for (const NumberColumn &column : kNumberColumns)
        row.*column.field = prices.number(column.name);
    for (const OfferColumn &column : kOfferColumns)
        row.*column.offer.*column.field = prices.number(column.name);
    row.taxInclusive = prices.text(MAS_STOCK_PRICE::M_TAX_INCLUSIVE) == u"T";
    return row;
}

void write(Table &prices, const PriceRow &before, const PriceRow &after) {
    // M_TAX_INCLUSIVE is among the suspended columns but is never written, because no computation
    // changes taxInclusive.
    Table::FieldEventSuspension quiet(prices, columns());
    for (const NumberColumn &column : kNumberColumns)
        writeChanged(prices, column.name, before.*column.field, after.*column.field);
    for (const OfferColumn &column : kOfferColumns)
        writeChanged(prices, column.name, before.*column.offer.*column.field,
                     after.*column.offer.*column.field);
}

} // namespace PriceRowFields
