/*
 * Builds the descriptors of the terminal-class window and the terminal window. Each is a
 * function-local static, built on first call, so every caller gets a reference to the same object.
 * descriptors() copies the two into a list with the class window first.
 */
#include "masters/terminal/TerminalWindows.h"

const WindowDescriptor &TerminalWindows::terminalClass() {
    // Number 6 is the key under which TerminalWindowFactories pairs this descriptor with
    // TfrmTerminalClass. Position 1 puts it first in the terminal-setting section of the menu.
    static const WindowDescriptor window{.number = 6,
                                         .accessCode = QStringLiteral("TERMCL"),
                                         .caption = QStringLiteral("Terminal Class"),
                                         .section = MenuSection::kTerminalSetting,
                                         .position = 1,
                                         .table = QStringLiteral("MAS_WSCLASS"),
                                         .fileCode = QStringLiteral("TERMCL"),
                                         .listingDocument = QStringLiteral("Terminal Class")};
    return window;
}

// The terminal listing prints each store with its terminals under it.
const WindowDescriptor &TerminalWindows::terminal() {
    // The listing rows come from an inner join, so a store without terminals does not appear. They
    // are ordered by store code and then terminal code, which keeps each store's terminals
    // together.
    static const WindowDescriptor window{
        .number = 7,
        .accessCode = QStringLiteral("TERMIN"),
        .caption = QStringLiteral("Terminal"),
        .section = MenuSection::kTerminalSetting,
        .position = 2,
        .table = QStringLiteral("MAS_WORKSTATION"),
        .fileCode = QStringLiteral("TERMIN"),
        .listingDocument = QStringLiteral("Terminal"),
        .listingRows = QStringLiteral(
            "SELECT S.M_CODE AS M_STORE, S.M_DESC AS M_STORE_DESC, S.M_ODESC AS M_STORE_ODESC, "
            "W.M_CODE, W.M_DESC, W.M_ODESC, W.M_WSCLASS "
            "FROM MAS_STORE S JOIN MAS_WORKSTATION W ON W.M_STORE = S.M_CODE "
            "ORDER BY S.M_CODE, W.M_CODE")};
    return window;
}

QList<WindowDescriptor> TerminalWindows::descriptors() {
    // Both descriptors are copied by value out of their statics.
    return {terminalClass(), terminal()};
}
