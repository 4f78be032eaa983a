/*
 * Builds the server and mode line. For example, localServer false, liveMode false and a gap of two
 * blanks give "[ Remote Server ]  T-Mode GDB".
 */
#include "shell/ServerModeText.h"

#include "core/RunningConfig.h"

QString serverModeText(const DatabaseKeys &keys, const QString &gap) {
    const QString server = keys.localServer() ? QStringLiteral("[ Local Server ]")
                                              : QStringLiteral("[ Remote Server ]");
    const QString mode =
        keys.liveMode() ? QStringLiteral("Q-Mode GDB") : QStringLiteral("T-Mode GDB");
    return server + gap + mode;
}
