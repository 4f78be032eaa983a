#pragma once

#include "data/window/WindowDescriptor.h"

// The rights of the main window's own commands and of the chain's other programs it starts. The
// group-access editor offers them with the rights of the tree's windows; this program checks
// only some of them (the tools, the survey and accounting links) and stores the rest for the
// programs that read them.
class ShellRights {
public:
    static QList<PlacedRight> placedRights();
};
