#pragma once

#include "data/window/WindowDescriptor.h"

// The promotion windows.
class PromotionWindows {
public:
    // "Promotion Menu": the promotion headers with their stores, lines, free items and quantity
    // prices. Promotions carry their own change times and stamp no file code.
    static const WindowDescriptor &promotionMenu();
    static QList<WindowDescriptor> descriptors();
};
