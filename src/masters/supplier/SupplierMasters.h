#pragma once

#include "data/master/MasterFileDefinition.h"

// The supplier master file.
class SupplierMasters {
public:
    static const MasterFileDefinition &supplier();
};
