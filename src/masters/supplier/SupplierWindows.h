#pragma once

#include "data/window/WindowDescriptor.h"

// The supplier window, which also keeps the credit terms its suppliers name.
class SupplierWindows {
public:
    static const WindowDescriptor &supplier();
    static QList<WindowDescriptor> descriptors();
};
