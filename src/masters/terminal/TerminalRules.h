#pragma once

#include "data/master/MasterFile.h"

#include <functional>
#include <memory>

// The terminal window's rules: the stores are only moved between, and the terminals of the
// current store follow it; a new terminal is a disconnected "C", a terminal needs its type, and a
// connected terminal is never deleted.
class TerminalRules {
public:
    static const QString kConnectedTerminal; // "Delete Denied !\r\nTerminal was connected, ..."

    // whereTypeWanted: after the message for a missing type (the window focuses the list).
    TerminalRules(MasterFile &stores, const std::function<void()> &whereTypeWanted);
    ~TerminalRules();

    // Opens the terminals once the stores are open, leaving the stores read-only; false with the
    // connection's text.
    bool open();
    MasterFile &terminals() { return *m_terminals; }

private:
    MasterFile &m_stores;
    std::unique_ptr<MasterFile> m_terminals;
};
