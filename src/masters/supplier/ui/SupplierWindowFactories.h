#pragma once

#include "data/ui/FileWindowFactory.h"

// The supplier window, by the number its descriptor gives it.
class SupplierWindowFactories {
public:
    static QList<FileWindowFactory> factories();
};
