#pragma once

#include "data/window/WindowDescriptor.h"

// The windows of user groups, their rights and their users. Not built yet: the tree lists them and
// the rights editor offers their rights, but opening one opens nothing.
class UserWindows {
public:
    static QList<WindowDescriptor> descriptors();
};
