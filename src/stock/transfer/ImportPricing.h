#pragma once

#include "stock/prices/PriceRow.h"

// The figures of a text import's price row, for either kind of row: the import cannot know
// whether an existing row's price includes its tax, so both sets are ready and the row's own
// M_TAX_INCLUSIVE picks one. Each is kept to two decimals.
struct TextImportPrice {
    struct Figures {
        double subtotal = 0.0; // the price before tax
        double tax = 0.0;
        double profit = 0.0;
        double markup = 0.0;
        double markdown = 0.0;
    };
    Figures taxOnTop;    // the price is before tax, the tax comes on top
    Figures taxIncluded; // the price includes the tax

    // The name of the first figure no number column can hold (it overflowed), or empty.
    QString unstorableFigure() const;
};

// The error of a line or row whose price and cost give a figure too large to store.
QString unstorableFigureText(const QString &place, double price, double cost,
                             const QString &figure);

// price and cost as the line gives them, rate the import's sales tax rate in per cent.
TextImportPrice textImportPrice(double price, double cost, double rate);

// The computed fields of a spreadsheet import's price row, rounded by the general rule: the
// profit to the cost picture's decimals, the margins to the rate picture's.
struct SheetImportPrice {
    double subtotal = 0.0;
    double tax = 0.0;
    double profit = 0.0;
    double markup = 0.0;
    double markdown = 0.0;

    // The name of the first figure no number column can hold (it overflowed), or empty.
    QString unstorableFigure() const;
};

SheetImportPrice sheetImportPrice(double price, double cost, double rate, bool taxInclusive,
                                  const PricingSettings &settings);
