/*
 * Pairs the price level and measurement windows with the numbers from their descriptors for the
 * factory list. The two tax windows are not in that list; each is returned as its own creator.
 */
#include "masters/pricing/ui/PricingWindowFactories.h"

#include "masters/pricing/PricingWindows.h"
#include "masters/pricing/ui/TfrmMeasurement.h"
#include "masters/pricing/ui/TfrmPriceLevel.h"
#include "masters/pricing/ui/TfrmTaxMaster.h"
#include "masters/pricing/ui/TfrmTaxable.h"

QList<FileWindowFactory> PricingWindowFactories::factories() {
    return {{PricingWindows::priceLevel().number, fileWindowCreator<TfrmPriceLevel>()},
            {PricingWindows::measurement().number, fileWindowCreator<TfrmMeasurement>()}};
}

FileWindowCreator PricingWindowFactories::taxMasterSetup() {
    return fileWindowCreator<TfrmTaxMaster>();
}

FileWindowCreator PricingWindowFactories::posTaxSetup() {
    return fileWindowCreator<TfrmTaxable>();
}
