#include "data/DatabaseAlias.h"

QString aliasName(DatabaseAlias alias) {
    switch (alias) {
    case DatabaseAlias::QuorSys:
        return QStringLiteral("QuorSys");
    case DatabaseAlias::QuorApp:
        return QStringLiteral("QuorApp");
    case DatabaseAlias::QuorStk:
        return QStringLiteral("QuorStk");
    case DatabaseAlias::QuorHis:
        return QStringLiteral("QuorHis");
    case DatabaseAlias::QuorTmp:
        return QStringLiteral("QuorTmp");
    }
    return {};
}

QString schemaName(DatabaseAlias alias) {
    return aliasName(alias).toLower();
}

bool aliasFromName(const QString &name, DatabaseAlias *alias) {
    for (DatabaseAlias candidate : allAliases()) {
        if (aliasName(candidate).compare(name, Qt::CaseInsensitive) == 0) {
            *alias = candidate;
            return true;
        }
    }
    return false;
}

const QList<DatabaseAlias> &allAliases() {
    static const QList<DatabaseAlias> aliases = {DatabaseAlias::QuorSys, DatabaseAlias::QuorApp,
                                                 DatabaseAlias::QuorStk, DatabaseAlias::QuorHis,
                                                 DatabaseAlias::QuorTmp};
    return aliases;
}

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

} // namespace

QString missingDatabaseFileText(DatabaseAlias alias, const QString &file) {
    return QStringLiteral("Cannot Locate Interbase Data File : ") + fileCaption(alias) +
           QStringLiteral("\r\n") + file;
}
