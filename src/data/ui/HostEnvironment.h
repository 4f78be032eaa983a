#pragma once

#include "core/Messages.h"
#include "data/master/MasterFileEnvironment.h"
#include "data/ui/FileWindowHost.h"

// The surroundings a master file's rules take, as the main window gives them to a window.
inline MasterFileEnvironment masterFileEnvironment(FileWindowHost &host) {
    return {host.userCode(), [&host](const QString &code) { return host.hasRight(code); },
            &host.messages(), host.databaseSettings(), host.isServiceSession()};
}
