#pragma once

#include "data/window/WindowDescriptor.h"

// The windows of the classifications an item is filed under: brands, categories, groups and
// departments. Not built yet: the tree lists them and the rights editor offers their rights, but
// opening one opens nothing.
class ClassificationWindows {
public:
    static QList<WindowDescriptor> descriptors();
};
