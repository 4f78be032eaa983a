#pragma once

#include "data/window/WindowDescriptor.h"

// The promotion windows. Not built yet: the tree lists them and the rights editor offers their
// rights, but opening one opens nothing.
class PromotionWindows {
public:
    static QList<WindowDescriptor> descriptors();
};
