#pragma once

#include <QString>

struct DatabaseKeys;

// "[ Local Server ]" or "[ Remote Server ]", the gap, then "Q-Mode GDB" or "T-Mode GDB": one
// blank in the status bar, two in the log-on dialog.
QString serverModeText(const DatabaseKeys &keys, const QString &gap);
