#pragma once

#include "data/window/WindowDescriptor.h"

// The stock window, with the rights of its pages and price fields. Not built yet: the tree lists
// it and the rights editor offers its rights, but opening it opens nothing.
class StockWindows {
public:
    static QList<WindowDescriptor> descriptors();
};
