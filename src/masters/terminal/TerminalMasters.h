#pragma once

#include "data/master/MasterFileDefinition.h"

// The terminal classes, and the terminal window's two files: the stores it moves between and the
// terminals of the current store.
class TerminalMasters {
public:
    static const MasterFileDefinition &terminalClass();
    static const MasterFileDefinition &stores();
    static const MasterFileDefinition &terminals();
    static const QList<CodeName> &terminalTypes(); // the kinds the grid knows
};
