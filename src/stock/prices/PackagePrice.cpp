/*
 * Prices a package from its components. Each line's unit price is rounded to the nearest at the
 * amount picture's decimals, and its total is that rounded unit price times qty, rounded again.
 * The package price adds the totals at four decimals.
 */
#include "stock/prices/PackagePrice.h"

#include "stock/prices/FourDecimals.h"
#include "stock/prices/PriceRounding.h"

PackagePriceLine packagePriceLine(double levelPrice, double qty, const PricingSettings &settings) {
    const int decimals = settings.pictures.amount.decimals;
    PackagePriceLine line;
    line.unitPrice = roundByRule(levelPrice, decimals, RoundingRule::Fixed, settings);
    // The rounded unit price is multiplied, not levelPrice. For example, with 2 decimals, 1.237
    // becomes 1.24, and qty 3 gives 3.72.
    line.totalPrice = roundByRule(line.unitPrice * qty, decimals, RoundingRule::Fixed, settings);
    return line;
}

double packagePrice(const QList<PackagePriceLine> &lines) {
    QList<double> totals;
    for (const PackagePriceLine &line : lines)
        totals.append(line.totalPrice);
    return FourDecimals::sum(totals);
}
