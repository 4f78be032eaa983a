#pragma once

#include "data/ui/FileWindowFactory.h"

// The stock module's windows the tree opens.
class StockWindowFactories {
public:
    static QList<FileWindowFactory> factories();
};
