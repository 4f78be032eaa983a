#pragma once

#include "core/NumberPicture.h"
#include "data/master/MasterFileDefinition.h"

// The master files of price levels and of measurements with their conversions.
class PricingMasters {
public:
    static const MasterFileDefinition &priceLevel();
    static const MasterFileDefinition &measurement();
    // The conversions of a measurement, each a quantity of another measurement; logged under
    // "Measurement->Measurement Link" as the quantity and the code it converts into.
    static MasterFileDefinition measurementLink(const NumberPicture &quantity);
};
