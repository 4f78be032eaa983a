/*
 * Each alias section with a SERVER NAME is loaded from the registry file into the saved map, and
 * run-only definitions are kept in a second map that takes precedence. A save rewrites only keys
 * whose values differ and strips the password from PostgreSQL connection strings. When something
 * changed, the previous file is first copied to the backup with owner-only permissions. After a
 * successful write, the saved aliases are moved out of the run-only map.
 */
#include "data/AliasRegistry.h"

#include "core/IniFile.h"
#include "data/ConnectionString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kDriver = QStringLiteral("DRIVER");
const QString kServerName = QStringLiteral("SERVER NAME");
const QString kUserName = QStringLiteral("USER NAME");
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// Any old backup is removed first, because QFile::copy does not overwrite. A copy whose
// permissions cannot be narrowed counts as failed.
bool keepCopy(const QString &source, const QString &backup, QString *errorText) {
    QFile::remove(backup);
    QFile file(source);
    if (file.copy(backup) && QFile::setPermissions(backup, kOwnerOnly))
        return true;
    if (errorText)
        *errorText = QStringLiteral("Cannot keep a copy of %1 in %2 (%3)")
                         .arg(source, backup, file.errorString());
    return false;
}

} // namespace

SqlDialect AliasDefinition::dialect() const {
    // Any driver other than POSTGRES, compared without regard to case, is treated as SQLite.
    return driver.compare(QLatin1String("POSTGRES"), Qt::CaseInsensitive) == 0
               ? SqlDialect::Postgres
               : SqlDialect::Sqlite;
}

QString AliasDefinition::driverForServerPath(const QString &serverPath) {
    const QString path = serverPath.trimmed();
    // "host=db1 dbname=quorvel" contains "=" and gives POSTGRES, while "C:/data/quor.db" gives
    // SQLITE. A file path that contains "=" is also taken as a server.
    const bool server = path.startsWith(QLatin1String("postgresql://")) ||
                        path.startsWith(QLatin1String("postgres://")) ||
                        path.contains(QLatin1Char('='));
    return server ? QStringLiteral("POSTGRES") : QStringLiteral("SQLITE");
}

AliasRegistry::AliasRegistry(const QString &filePath) : m_filePath(filePath) {
    const IniFile file(filePath);
    m_readError = file.readError();
    for (DatabaseAlias alias : allAliases()) {
        const QString section = aliasName(alias);
        if (!file.contains(section, kServerName))
            continue;
        // A missing DRIVER defaults to SQLITE, and driver names are upper-cased so that later
        // comparisons match.
        m_saved.insert(alias, {file.value(section, kDriver, QStringLiteral("SQLITE")).toUpper(),
                               file.value(section, kServerName), file.value(section, kUserName)});
    }
}

bool AliasRegistry::exists(DatabaseAlias alias) const {
    return m_saved.contains(alias) || m_thisRun.contains(alias);
}

AliasDefinition AliasRegistry::definition(DatabaseAlias alias) const {
    // A run-only definition overrides the saved one. An alias found in neither map gives an empty
    // definition.
    return m_thisRun.value(alias, m_saved.value(alias));
}

QString AliasRegistry::backupFilePath() const {
    const QFileInfo info(m_filePath);
    // Aliases.ini gives Aliases_.ini in the same folder.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("_.") + info.suffix());
}

bool AliasRegistry::saveDefinition(DatabaseAlias alias, const AliasDefinition &definition,
                                   QString *errorText) {
    return saveDefinitions({{alias, definition}}, errorText);
}

bool AliasRegistry::saveDefinitions(const QMap<DatabaseAlias, AliasDefinition> &definitions,
                                    QString *errorText, bool *previousKept) {
    IniFile file(m_filePath);
    file.setOwnerOnly(true);
    bool changed = false;
    for (auto it = definitions.cbegin(); it != definitions.cend(); ++it) {
        const QString section = aliasName(it.key());
        const QList<std::pair<QString, QString>> values = {
            {kDriver, it->driver},
            {kServerName, it->dialect() == SqlDialect::Postgres
                              ? ConnectionString::withoutPassword(it->serverName)
                              : it->serverName},
            {kUserName, it->userName}};
        for (const auto &[key, value] : values) {
            // Keys that already hold the value are skipped, so saving unchanged definitions
            // neither counts as a change nor makes a backup.
            if (file.contains(section, key) && file.value(section, key) == value)
                continue;
            changed = true;
            if (!file.setValue(section, key, value)) {
                if (errorText)
                    *errorText = QStringLiteral("An alias parameter cannot hold a line break.");
                return false;
            }
        }
    }
    // A file that does not exist yet has nothing to keep.
    const bool keepPrevious = changed && file.exists();
    if (keepPrevious && !keepCopy(m_filePath, backupFilePath(), errorText))
        return false;
    if (previousKept)
        *previousKept = keepPrevious;
    if (!file.save(errorText))
        return false;
    // The maps change only after the file is written, so a failed save leaves the in-memory
    // registry as it was. Once saved, an alias no longer counts as run-only.
    for (auto it = definitions.cbegin(); it != definitions.cend(); ++it) {
        m_thisRun.remove(it.key());
        m_saved.insert(it.key(), it.value());
    }
    return true;
}

void AliasRegistry::addForThisRun(DatabaseAlias alias, const AliasDefinition &definition) {
    m_thisRun.insert(alias, definition);
}
