#include "masters/users/UserWindows.h"

QList<WindowDescriptor> UserWindows::descriptors() {
    return {{.number = 9,
             .accessCode = QStringLiteral("USERGR"),
             .caption = QStringLiteral("User Group"),
             .section = MenuSection::kSecurityLevel,
             .position = 1},
            {.number = 10,
             .accessCode = QStringLiteral("GROUPA"),
             .caption = QStringLiteral("Group Access"),
             .section = MenuSection::kSecurityLevel,
             .position = 2},
            {.number = 11,
             .accessCode = QStringLiteral("USERXX"),
             .caption = QStringLiteral("User"),
             .section = MenuSection::kSecurityLevel,
             .position = 3}};
}
