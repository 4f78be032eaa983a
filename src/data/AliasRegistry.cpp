#include "data/AliasRegistry.h"

#include "core/IniFile.h"

namespace {
const QString kDriver = QStringLiteral("DRIVER");
const QString kServerName = QStringLiteral("SERVER NAME");
const QString kUserName = QStringLiteral("USER NAME");
} // namespace

SqlDialect AliasDefinition::dialect() const {
    return driver.compare(QLatin1String("POSTGRES"), Qt::CaseInsensitive) == 0
               ? SqlDialect::Postgres
               : SqlDialect::Sqlite;
}

QString AliasDefinition::driverForServerPath(const QString &serverPath) {
    const QString path = serverPath.trimmed();
    const bool server = path.startsWith(QLatin1String("postgresql://")) ||
                        path.startsWith(QLatin1String("postgres://")) ||
                        path.contains(QLatin1Char('='));
    return server ? QStringLiteral("POSTGRES") : QStringLiteral("SQLITE");
}

AliasRegistry::AliasRegistry(const QString &filePath) : m_filePath(filePath) {
    const IniFile file(filePath);
    for (DatabaseAlias alias : allAliases()) {
        const QString section = aliasName(alias);
        if (!file.contains(section, kServerName))
            continue;
        m_saved.insert(alias, {file.value(section, kDriver, QStringLiteral("SQLITE")).toUpper(),
                               file.value(section, kServerName), file.value(section, kUserName)});
    }
}

bool AliasRegistry::exists(DatabaseAlias alias) const {
    return m_saved.contains(alias) || m_thisRun.contains(alias);
}

AliasDefinition AliasRegistry::definition(DatabaseAlias alias) const {
    return m_thisRun.value(alias, m_saved.value(alias));
}

bool AliasRegistry::saveDefinition(DatabaseAlias alias, const AliasDefinition &definition,
                                   QString *errorText) {
    IniFile file(m_filePath);
    const QString section = aliasName(alias);
    if (!file.setValue(section, kDriver, definition.driver) ||
        !file.setValue(section, kServerName, definition.serverName) ||
        !file.setValue(section, kUserName, definition.userName)) {
        if (errorText)
            *errorText = QStringLiteral("An alias parameter cannot hold a line break.");
        return false;
    }
    if (!file.save(errorText))
        return false;
    m_thisRun.remove(alias);
    m_saved.insert(alias, definition);
    return true;
}

void AliasRegistry::addForThisRun(DatabaseAlias alias, const AliasDefinition &definition) {
    m_thisRun.insert(alias, definition);
}
