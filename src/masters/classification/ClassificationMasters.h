#pragma once

#include "data/master/MasterFileDefinition.h"
#include "masters/classification/ClassificationWindows.h"

// The four classification master files: code lists with a monthly sales forecast.
class ClassificationMasters {
public:
    static const MasterFileDefinition &file(Classification classification);
};
