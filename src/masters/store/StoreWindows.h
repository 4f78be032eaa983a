#pragma once

#include "data/window/WindowDescriptor.h"

// The windows of the chain's organisation: regions, store types and stores.
class StoreWindows {
public:
    static const WindowDescriptor &region();
    static const WindowDescriptor &storeType();
    static const WindowDescriptor &store();
    static QList<WindowDescriptor> descriptors();
};
