#pragma once

#include "data/ui/FileWindowFactory.h"

// The windows of terminals and their classes, by the numbers their descriptors give them.
class TerminalWindowFactories {
public:
    static QList<FileWindowFactory> factories();
};
