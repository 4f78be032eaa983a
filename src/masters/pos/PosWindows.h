#pragma once

#include "data/window/WindowDescriptor.h"

// The windows of the tills' own lists: shifts, tenders, discounts, premiums, money notes and
// foreign rates.
class PosWindows {
public:
    static const WindowDescriptor &shift();
    static const WindowDescriptor &payment();
    static const WindowDescriptor &discount();
    static const WindowDescriptor &premium();
    static const WindowDescriptor &moneyNote();
    static const WindowDescriptor &foreignRate();
    static QList<WindowDescriptor> descriptors();
};
