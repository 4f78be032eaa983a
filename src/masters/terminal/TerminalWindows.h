#pragma once

#include "data/window/WindowDescriptor.h"

// The windows of the point-of-sale terminals and their classes.
class TerminalWindows {
public:
    static const WindowDescriptor &terminalClass();
    static const WindowDescriptor &terminal();
    static QList<WindowDescriptor> descriptors();
};
