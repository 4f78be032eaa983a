#include "stock/prices/PriceRowFields.h"

#include "data/table/Table.h"

namespace {

struct NumberColumn {
    const char *name;
    double PriceRow::*field;
};

struct OfferColumn {
    const char *name;
    PriceOffer PriceRow::*offer;
    double PriceOffer::*field;
};

const NumberColumn kNumberColumns[] = {
    {"M_QTY", &PriceRow::qty},           {"M_OFQTY", &PriceRow::ofQty},
    {"M_PRICE", &PriceRow::price},       {"M_TAX_RATE", &PriceRow::taxRate},
    {"M_TAX_AMT", &PriceRow::taxAmt},    {"M_SUBTOTAL", &PriceRow::subtotal},
    {"M_PROFIT", &PriceRow::profit},     {"M_MARKUP", &PriceRow::markup},
    {"M_MARKDOWN", &PriceRow::markdown},
};

const OfferColumn kOfferColumns[] = {
    {"M_DISCPERC", &PriceRow::offer, &PriceOffer::discPerc},
    {"M_DISCAMT", &PriceRow::offer, &PriceOffer::discAmt},
    {"M_DISCPRICE", &PriceRow::offer, &PriceOffer::discPrice},
    {"M_DISCPERC2", &PriceRow::offer2, &PriceOffer::discPerc},
    {"M_DISCAMT2", &PriceRow::offer2, &PriceOffer::discAmt},
    {"M_DISCPRICE2", &PriceRow::offer2, &PriceOffer::discPrice},
};

const QString kTaxInclusive = QStringLiteral("M_TAX_INCLUSIVE");

void writeChanged(Table &prices, const char *column, double before, double after) {
    if (before != after)
        prices.setValue(QLatin1String(column), after);
}

} // namespace

namespace PriceRowFields {

const QStringList &columns() {
    static const QStringList names = [] {
        QStringList list;
        for (const NumberColumn &column : kNumberColumns)
            list.append(QLatin1String(column.name));
        for (const OfferColumn &column : kOfferColumns)
            list.append(QLatin1String(column.name));
        list.append(kTaxInclusive);
        return list;
    }();
    return names;
}

PriceRow read(const Table &prices) {
    PriceRow row;
    for (const NumberColumn &column : kNumberColumns)
        row.*column.field = prices.number(QLatin1String(column.name));
    for (const OfferColumn &column : kOfferColumns)
        row.*column.offer.*column.field = prices.number(QLatin1String(column.name));
    row.taxInclusive = prices.text(kTaxInclusive) == u"T";
    return row;
}

void write(Table &prices, const PriceRow &before, const PriceRow &after) {
    Table::FieldEventSuspension quiet(prices, columns());
    for (const NumberColumn &column : kNumberColumns)
        writeChanged(prices, column.name, before.*column.field, after.*column.field);
    for (const OfferColumn &column : kOfferColumns)
        writeChanged(prices, column.name, before.*column.offer.*column.field,
                     after.*column.offer.*column.field);
}

} // namespace PriceRowFields
