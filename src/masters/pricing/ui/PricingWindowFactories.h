#pragma once

#include "data/ui/FileWindowFactory.h"

// The windows of price levels and measurements, by the numbers their descriptors give them, and
// the two tax windows of the "&Run" menu.
class PricingWindowFactories {
public:
    static QList<FileWindowFactory> factories();
    static FileWindowCreator taxMasterSetup();
    static FileWindowCreator posTaxSetup();
};
