#pragma once

#include "data/ui/FileWindowFactory.h"

// The windows of terminals and their classes, by the numbers their descriptors give them, and the
// locker dialog of the "&Run" menu.
class TerminalWindowFactories {
public:
    static QList<FileWindowFactory> factories();
    static FileWindowCreator lockerSetup();
};
