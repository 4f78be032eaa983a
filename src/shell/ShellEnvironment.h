#pragma once

#include "core/IniFile.h"
#include "core/RunningConfig.h"
#include "data/DatabaseSettings.h"
#include "shell/DatabaseSetList.h"
#include "shell/ShellSettings.h"

#include <QString>

// What start-up hands the main window: the running values, where the databases are, the shell's
// own settings and what the window shows of them.
struct ShellEnvironment {
    QString programFolder;
    RunningConfig config;
    ShellSettings shellSettings;
    DatabaseSettings databaseSettings;
    DatabaseSetList databaseSets;
    QString picturePath; // empty when there is no picture to show
    // ESLSetup.ini as read at start-up, for the shelf-label export and the configuration tools.
    IniFile shelfLabelSetup{QString()};
};
