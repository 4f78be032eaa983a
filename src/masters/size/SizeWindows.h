#pragma once

#include "data/window/WindowDescriptor.h"

// The window of attribute (colour) and size templates.
class SizeWindows {
public:
    static const WindowDescriptor &colorSize();
    static QList<WindowDescriptor> descriptors();
};
