#pragma once

#include "data/ui/FileWindowFactory.h"

// The four classification windows, by the numbers their descriptors give them.
class ClassificationWindowFactories {
public:
    static QList<FileWindowFactory> factories();
};
