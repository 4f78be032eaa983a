#include "stock/prices/PackagePrice.h"

#include "stock/prices/PriceRounding.h"

namespace {

// The sum is kept as a four-decimal money amount, so binary fractions never add up to a stray
// last digit.
double atFourDecimals(double value) {
    double rounded = value;
    RoundToMode(value, -4, RoundNearest, &rounded); // on failure the value stays as it is
    return rounded;
}

} // namespace

PackagePriceLine packagePriceLine(double levelPrice, double qty, const PricingSettings &settings) {
    const int decimals = settings.pictures.amount.decimals;
    PackagePriceLine line;
    line.unitPrice = roundByRule(levelPrice, decimals, RoundingRule::Fixed, settings);
    line.totalPrice = roundByRule(line.unitPrice * qty, decimals, RoundingRule::Fixed, settings);
    return line;
}

double packagePrice(const QList<PackagePriceLine> &lines) {
    double sum = 0.0;
    for (const PackagePriceLine &line : lines)
        sum = atFourDecimals(sum + atFourDecimals(line.totalPrice));
    return sum;
}
