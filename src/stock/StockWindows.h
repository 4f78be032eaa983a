#pragma once

#include "data/window/WindowDescriptor.h"

// The stock window, with the rights of its pages and price fields.
class StockWindows {
public:
    static QList<WindowDescriptor> descriptors();
};
