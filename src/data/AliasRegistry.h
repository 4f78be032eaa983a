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
// "for this run only" live in memory and are never written.
class AliasRegistry {
public:
    explicit AliasRegistry(const QString &filePath);

    QString filePath() const { return m_filePath; }
    bool exists(DatabaseAlias alias) const;
    AliasDefinition definition(DatabaseAlias alias) const;

    // Replaces the alias's parameters and writes the registry file.
    bool saveDefinition(DatabaseAlias alias, const AliasDefinition &definition,
                        QString *errorText = nullptr);
    void addForThisRun(DatabaseAlias alias, const AliasDefinition &definition);

private:
    QString m_filePath;
    QMap<DatabaseAlias, AliasDefinition> m_saved;
    QMap<DatabaseAlias, AliasDefinition> m_thisRun;
};
