#include "masters/pricing/PricingWindows.h"

QList<WindowDescriptor> PricingWindows::descriptors() {
    return {{.number = 20,
             .accessCode = QStringLiteral("PRICEL"),
             .caption = QStringLiteral("Price Level"),
             .section = MenuSection::kDataEntry,
             .position = 1},
            {.number = 43,
             .accessCode = QStringLiteral("MEASUR"),
             .caption = QStringLiteral("Measurement"),
             .section = MenuSection::kDataEntry,
             .position = 8}};
}
