#pragma once

#include "stock/prices/PriceRow.h"

// The pictures of a new Setup.ini (two-decimal amounts, rates and costs) with general rounding
// to the nearest switched on and price rounding off.
inline PricingSettings twoDecimalPricing() {
    PricingSettings settings;
    settings.pictures.quantity = NumberPicture::fromPicture(QStringLiteral("0.000"));
    settings.pictures.amount = NumberPicture::fromPicture(QStringLiteral("0.00"));
    settings.pictures.rate = NumberPicture::fromPicture(QStringLiteral("0.00"));
    settings.pictures.cost = NumberPicture::fromPicture(QStringLiteral("0.00"));
    settings.generalRoundingCalculation = true;
    settings.generalRoundingMethod = RoundNearest;
    return settings;
}
