#pragma once

#include "data/ui/FileWindowFactory.h"

// The windows of the tills' lists, by the numbers their descriptors give them.
class PosWindowFactories {
public:
    static QList<FileWindowFactory> factories();
};
