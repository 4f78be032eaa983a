#include "data/AliasRegistration.h"

#include "core/Messages.h"
#include "core/RunningConfig.h"
#include "data/AliasRegistry.h"

#include <QFile>

namespace {

QString fileCaption(DatabaseAlias alias) {
    switch (alias) {
    case DatabaseAlias::QuorSys:
        return QStringLiteral("System GDB");
    case DatabaseAlias::QuorApp:
        return QStringLiteral("Application GDB");
    case DatabaseAlias::QuorStk:
        return QStringLiteral("Stock GDB");
    case DatabaseAlias::QuorHis:
        return QStringLiteral("History GDB");
    case DatabaseAlias::QuorTmp:
        return QStringLiteral("Temporary GDB");
    }
    return {};
}

QString missingFileText(DatabaseAlias alias, const QString &file) {
    return QStringLiteral("Cannot Locate Interbase Data File : ") + fileCaption(alias) +
           QStringLiteral("\r\n") + file;
}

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
            if (registry.definition(alias).serverName != serverPath)
                messages.information(QStringLiteral("The Database Alias [") + name +
                                     QStringLiteral("] Connection Changed !\r\nSystem will auto "
                                                    "define to new Alias Connection."));
            if (!registry.saveDefinition(alias, definitionFor(serverPath, userName), errorText))
                return false;
        } else if (!keys.localServer() || QFile::exists(keys.databaseFile(name))) {
            registry.addForThisRun(alias, definitionFor(serverPath, userName));
        } else {
            *errorText = missingFileText(alias, keys.databaseFile(name));
            return false;
        }
    }

    // The temporary database is always a file of this machine, whatever the server kind.
    const DatabaseAlias temporary = DatabaseAlias::QuorTmp;
    const QString tmpFile = keys.databaseFile(aliasName(temporary));
    const AliasDefinition tmpDefinition = definitionFor(tmpFile, QStringLiteral("QYDDBA"));
    if (registry.exists(temporary))
        return registry.saveDefinition(temporary, tmpDefinition, errorText);
    if (!QFile::exists(tmpFile)) {
        *errorText = missingFileText(temporary, tmpFile);
        return false;
    }
    registry.addForThisRun(temporary, tmpDefinition);
    return true;
}
