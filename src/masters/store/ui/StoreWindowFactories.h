#pragma once

#include "data/ui/FileWindowFactory.h"

// The windows of the store masters, by the numbers their descriptors give them.
class StoreWindowFactories {
public:
    static QList<FileWindowFactory> factories();
};
