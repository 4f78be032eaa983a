/*
 * Pairs each terminal window's number with a creator of its class, taking the numbers from the
 * TerminalWindows descriptors so the two cannot drift apart. The locker dialog has no number and
 * is handed out as a bare creator.
 */
#include "masters/terminal/ui/TerminalWindowFactories.h"

#include "masters/terminal/TerminalWindows.h"
#include "masters/terminal/ui/TdlgLockerSetup.h"
#include "masters/terminal/ui/TfrmTerminal.h"
#include "masters/terminal/ui/TfrmTerminalClass.h"

QList<FileWindowFactory> TerminalWindowFactories::factories() {
    return {{TerminalWindows::terminalClass().number, fileWindowCreator<TfrmTerminalClass>()},
            {TerminalWindows::terminal().number, fileWindowCreator<TfrmTerminal>()}};
}

FileWindowCreator TerminalWindowFactories::lockerSetup() {
    return fileWindowCreator<TdlgLockerSetup>();
}
