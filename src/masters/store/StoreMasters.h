#pragma once

#include "data/master/MasterFileDefinition.h"

// The three master files of the chain's organisation: store types, regions and stores.
class StoreMasters {
public:
    static const MasterFileDefinition &storeType();
    static const MasterFileDefinition &region();
    static const MasterFileDefinition &store();
};
