#include "masters/terminal/TerminalWindows.h"

QList<WindowDescriptor> TerminalWindows::descriptors() {
    return {{.number = 6,
             .accessCode = QStringLiteral("TERMCL"),
             .caption = QStringLiteral("Terminal Class"),
             .section = MenuSection::kTerminalSetting,
             .position = 1},
            {.number = 7,
             .accessCode = QStringLiteral("TERMIN"),
             .caption = QStringLiteral("Terminal"),
             .section = MenuSection::kTerminalSetting,
             .position = 2}};
}
