#pragma once

#include "core/NumberPicture.h"

class IniFile;
#include "data/master/MasterFileDefinition.h"

// The master files of price levels and of measurements with their conversions.
class PricingMasters {
public:
    static const MasterFileDefinition &priceLevel();
    // The grid titles of both measurement grids come from the language file's [DBGRID] section
    // (keys named after the columns), defaulting to the English ones.
    static MasterFileDefinition measurement(const IniFile &languageFile);
    // The conversions of a measurement, each a quantity of another measurement; logged under
    // "Measurement->Measurement Link" as the quantity and the code it converts into.
    static MasterFileDefinition measurementLink(const NumberPicture &quantity,
                                                const IniFile &languageFile);
};
