/*
 * Declares the shared attribute and size template file definition.
 */
#pragma once

#include "data/master/MasterFileDefinition.h"

class SizeMasters {
public:
    static const MasterFileDefinition &colorSize();
};
