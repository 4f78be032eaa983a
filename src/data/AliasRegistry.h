#pragma once

#include "data/DatabaseAlias.h"
#include "data/SqlDialect.h"

#include <QMap>
#include <QString>

// One alias as registered: the engine that serves it, where ("SERVER NAME": a database file for
// SQLite, a connection string such as "host=db1 dbname=quorvel" for PostgreSQL) and the user
// name recorded for it.
struct AliasDefinition {
    QString driver; // "SQLITE" or "POSTGRES"
    QString serverName;
    QString userName;

    SqlDialect dialect() const;
    // The engine a server path names: a connection string ("key=value" pairs or a postgresql://
    // address) is a server, anything else a database file.
    static QString driverForServerPath(const QString &serverPath);
};

// The program's own alias registry, kept in Aliases.ini in the program folder. Aliases added
// "for this run only" live in memory and are never written. The file is readable by its owner
// only and never holds a password: a server's password lives in Register.ini.
class AliasRegistry {
public:
    explicit AliasRegistry(const QString &filePath);

    QString filePath() const { return m_filePath; }
    // Where a save keeps the file as it was: Aliases_.ini beside it.
    QString backupFilePath() const;
    // Empty, or why the file could not be read; nothing is saved over such a file.
    QString readError() const { return m_readError; }
    bool exists(DatabaseAlias alias) const;
    AliasDefinition definition(DatabaseAlias alias) const;

    // Replaces the alias's parameters and writes the registry file.
    bool saveDefinition(DatabaseAlias alias, const AliasDefinition &definition,
                        QString *errorText = nullptr);
    // Replaces several aliases in one write. When that changes the file, its previous content is
    // first kept in the backup file, and *previousKept says so.
    bool saveDefinitions(const QMap<DatabaseAlias, AliasDefinition> &definitions,
                         QString *errorText = nullptr, bool *previousKept = nullptr);
    void addForThisRun(DatabaseAlias alias, const AliasDefinition &definition);

private:
    QString m_filePath;
    QString m_readError;
    QMap<DatabaseAlias, AliasDefinition> m_saved;
    QMap<DatabaseAlias, AliasDefinition> m_thisRun;
};
