#pragma once

#include "data/window/WindowDescriptor.h"

// The windows of price levels and measurements. Not built yet: the tree lists them and the rights
// editor offers their rights, but opening one opens nothing.
class PricingWindows {
public:
    static QList<WindowDescriptor> descriptors();
};
