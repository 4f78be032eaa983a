#pragma once

#include "data/window/WindowDescriptor.h"

// The supplier window. Not built yet: the tree lists them and the rights editor offers their
// rights, but opening one opens nothing.
class SupplierWindows {
public:
    static QList<WindowDescriptor> descriptors();
};
