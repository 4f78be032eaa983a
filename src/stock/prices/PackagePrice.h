#pragma once

#include "stock/prices/PriceRow.h"

#include <QList>

// One component line of the package price dialog.
struct PackagePriceLine {
    double unitPrice = 0.0;  // "Unit Price"
    double totalPrice = 0.0; // "Total Price"
};

// levelPrice is the M_PRICE of the component's first price row on the chosen level (0 when it
// has none); qty is the component's M_QTY.
PackagePriceLine packagePriceLine(double levelPrice, double qty, const PricingSettings &settings);

// The "Package Price": the lines' total prices summed at four decimals.
double packagePrice(const QList<PackagePriceLine> &lines);
