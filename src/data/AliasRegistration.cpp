/*
 * The four served aliases are walked first, then the temporary one. An alias already in the
 * registry is saved again with the current server path. A new alias is added for this run only,
 * and only if its database file exists when that is required. The first failure stops the walk and
 * leaves its text in errorText.
 */
#include "data/AliasRegistration.h"

#include "core/Messages.h"
#include "core/RunningConfig.h"
#include "data/AliasRegistry.h"

#include <QFile>

namespace {

AliasDefinition definitionFor(const QString &serverPath, const QString &userName) {
    return {AliasDefinition::driverForServerPath(serverPath), serverPath, userName};
}

} // namespace

bool registerAliases(AliasRegistry &registry, const DatabaseKeys &keys, Messages &messages,
                     QString *errorText) {
    const QList<DatabaseAlias> served = {DatabaseAlias::QuorSys, DatabaseAlias::QuorApp,
                                         DatabaseAlias::QuorStk, DatabaseAlias::QuorHis};
    for (DatabaseAlias alias : served) {
        const QString name = aliasName(alias);
        const QString serverPath = keys.serverPath(name);
        const QString userName =
            alias == DatabaseAlias::QuorHis ? QStringLiteral("SYSDBA") : QStringLiteral("QYDDBA");
        if (registry.exists(alias)) {
            // The notice appears only when the stored server path differs, but the definition is
            // saved either way, so the driver and user name follow too. The file is rewritten only
            // when some value actually differs.
            if (registry.definition(alias).serverName != serverPath)
                messages.information(QStringLiteral("The Database Alias [") + name +
                                     QStringLiteral("] Connection Changed !\r\nSystem will auto "
                                                    "define to new Alias Connection."));
            if (!registry.saveDefinition(alias, definitionFor(serverPath, userName), errorText))
                return false;
        } else if (!keys.localServer() || QFile::exists(keys.databaseFile(name))) {
            registry.addForThisRun(alias, definitionFor(serverPath, userName));
        } else {
            *errorText = missingDatabaseFileText(alias, keys.databaseFile(name));
            return false;
        }
    }

    // The temporary database is always a file of this machine, whatever the server kind.
    const DatabaseAlias temporary = DatabaseAlias::QuorTmp;
    const QString tmpFile = keys.databaseFile(aliasName(temporary));
    const AliasDefinition tmpDefinition = definitionFor(tmpFile, QStringLiteral("QYDDBA"));
    // Unlike the served aliases, a changed temporary alias is saved without any notice.
    if (registry.exists(temporary))
        return registry.saveDefinition(temporary, tmpDefinition, errorText);
    if (!QFile::exists(tmpFile)) {
        *errorText = missingDatabaseFileText(temporary, tmpFile);
        return false;
    }
    registry.addForThisRun(temporary, tmpDefinition);
    return true;
}
