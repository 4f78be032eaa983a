#include "data/DatabaseSettings.h"

#include "core/IniFile.h"
#include "core/RunningConfig.h"

DatabaseSettings DatabaseSettings::fromRegistry(const AliasRegistry &registry,
                                                const QString &userName, const QString &password) {
    DatabaseSettings settings;
    for (DatabaseAlias alias : allAliases()) {
        if (registry.exists(alias))
            settings.aliases.insert(alias, registry.definition(alias));
    }
    settings.userName = userName;
    settings.password = password;
    return settings;
}

DatabaseSettings DatabaseSettings::installed(const QString &programFolder) {
    const RunningConfig config =
        RunningConfig::read(IniFile(programFolder + QStringLiteral("/Register.ini")),
                            IniFile(programFolder + QStringLiteral("/Setup.ini")));
    DatabaseSettings settings =
        fromRegistry(AliasRegistry(programFolder + QStringLiteral("/Aliases.ini")),
                     config.database.userName, config.database.password);
    settings.lockWaitSeconds = config.database.lockWaitSeconds;
    return settings;
}
