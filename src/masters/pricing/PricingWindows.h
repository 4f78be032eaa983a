#pragma once

#include "data/window/WindowDescriptor.h"

// The windows of price levels and measurements.
class PricingWindows {
public:
    static const WindowDescriptor &priceLevel();
    static const WindowDescriptor &measurement();
    static QList<WindowDescriptor> descriptors();
};
