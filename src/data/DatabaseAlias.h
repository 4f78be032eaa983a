#pragma once

#include <QList>
#include <QString>

// The five databases, each reached under its alias. On PostgreSQL each alias is a schema of
// one database; on SQLite each is a file, attached to every connection under the schema name.
enum class DatabaseAlias { QuorSys, QuorApp, QuorStk, QuorHis, QuorTmp };

QString aliasName(DatabaseAlias alias);  // "QuorSys"
QString schemaName(DatabaseAlias alias); // "quorsys"
bool aliasFromName(const QString &name, DatabaseAlias *alias);
const QList<DatabaseAlias> &allAliases();
// "Cannot Locate Interbase Data File : System GDB\r\n" + the file: a database file that should
// exist does not.
QString missingDatabaseFileText(DatabaseAlias alias, const QString &file);
