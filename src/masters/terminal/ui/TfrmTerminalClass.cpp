/*
 * The terminal-class window: the base file window over the terminal-class master, with nothing
 * added.
 */
#include "masters/terminal/ui/TfrmTerminalClass.h"

#include "masters/terminal/TerminalMasters.h"

TfrmTerminalClass::TfrmTerminalClass(FileWindowHost &host, QWidget *parent)
    : TfrmFileMain(TerminalMasters::terminalClass(), host, parent) {}
