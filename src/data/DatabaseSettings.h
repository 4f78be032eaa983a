#pragma once

#include "data/AliasRegistry.h"

// What every connection needs: where each alias lives and the credentials to log in with.
// The credentials are settings; they are never logged or shown.
struct DatabaseSettings {
    QMap<DatabaseAlias, AliasDefinition> aliases;
    QString userName;
    QString password;
    int lockWaitSeconds = 30; // of a save waiting for another workstation's write

    static DatabaseSettings fromRegistry(const AliasRegistry &registry, const QString &userName,
                                         const QString &password);
    // The aliases of the program folder's Aliases.ini with the credentials of its Register.ini.
    static DatabaseSettings installed(const QString &programFolder);
};
