#pragma once

#include "data/window/WindowDescriptor.h"

// The window of attribute (colour) and size codes. Not built yet: the tree lists them and the
// rights editor offers their rights, but opening one opens nothing.
class SizeWindows {
public:
    static QList<WindowDescriptor> descriptors();
};
