/*
 * Builds PricingSettings from the running configuration by copying the number pictures and the
 * general and price rounding switches and methods.
 */
#include "stock/prices/PriceRow.h"

#include "core/RunningConfig.h"

PricingSettings PricingSettings::fromConfig(const RunningConfig &config) {
    PricingSettings settings;
    settings.pictures = config.pictures;
    settings.generalRoundingCalculation = config.general.generalRoundingCalculation;
    settings.generalRoundingMethod = config.general.generalRoundingMethod;
    settings.priceRoundingCalculation = config.general.priceRoundingCalculation;
    settings.priceRoundingMethod = config.general.priceRoundingMethod;
    return settings;
}
