#pragma once

#include "data/window/WindowDescriptor.h"

// The voucher window: the vouchers the terminals accept, their ranges and their counting.
class VoucherWindows {
public:
    static const WindowDescriptor &voucher();
    static QList<WindowDescriptor> descriptors();
};
