#pragma once

#include "data/window/WindowDescriptor.h"

// The windows of the tills' own lists: shifts, tenders, discounts, premiums, money notes and
// foreign rates. Not built yet: the tree lists them and the rights editor offers their rights, but
// opening one opens nothing.
class PosWindows {
public:
    static QList<WindowDescriptor> descriptors();
};
