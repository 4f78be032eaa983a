#include "data/DatabaseSettings.h"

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
