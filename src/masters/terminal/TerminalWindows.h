#pragma once

#include "data/window/WindowDescriptor.h"

// The windows of the point-of-sale terminals and their classes. Not built yet: the tree lists them
// and the rights editor offers their rights, but opening one opens nothing.
class TerminalWindows {
public:
    static QList<WindowDescriptor> descriptors();
};
