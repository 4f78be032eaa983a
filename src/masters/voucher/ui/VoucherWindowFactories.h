#pragma once

#include "data/ui/FileWindowFactory.h"

// The voucher window, by the number its descriptor gives it.
class VoucherWindowFactories {
public:
    static QList<FileWindowFactory> factories();
};
