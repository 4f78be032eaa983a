#pragma once

#include "data/window/WindowDescriptor.h"

// The windows of user groups, their rights and their users.
class UserWindows {
public:
    static const WindowDescriptor &userGroup();
    static const WindowDescriptor &groupAccess();
    static const WindowDescriptor &user();
    static QList<WindowDescriptor> descriptors();
};
