#include "data/SchemaInstaller.h"

#include "data/DatabaseConnection.h"
#include "data/SchemaBuilder.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Upper-cased names of the tables and indexes already in the alias's schema.
QSet<QString> existingObjects(QSqlDatabase db, SqlDialect dialect, const QString &schema) {
    QSet<QString> names;
    QSqlQuery query(db);
    if (dialect == SqlDialect::Sqlite) {
        query.exec(
            QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type IN ('table', 'index')")
                .arg(schema));
    } else {
        query.prepare(
            QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = ? "
                           "UNION SELECT indexname FROM pg_indexes WHERE schemaname = ?"));
        query.addBindValue(schema);
        query.addBindValue(schema);
        query.exec();
    }
    while (query.next())
        names.insert(query.value(0).toString().toUpper());
    return names;
}

bool schemaExists(QSqlDatabase db, const QString &schema) {
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"));
    query.addBindValue(schema);
    return query.exec() && query.next();
}

} // namespace

SchemaInstallResult SchemaInstaller::install(const DatabaseConnection &connection) {
    SchemaInstallResult result;
    QSqlDatabase db = connection.database();
    const SchemaBuilder builder(connection.dialect(), connection.home());
    QSqlQuery query(db);
    const auto run = [&](const QString &sql) {
        if (query.exec(sql))
            return true;
        result.ok = false;
        result.errorText = query.lastError().text() + QStringLiteral("\n") + sql;
        return false;
    };

    if (!db.transaction()) {
        result.ok = false;
        result.errorText = db.lastError().text();
        return result;
    }
    for (DatabaseAlias alias : allAliases()) {
        if (connection.dialect() == SqlDialect::Postgres && !schemaExists(db, schemaName(alias)) &&
            !run(QStringLiteral("CREATE SCHEMA ") + schemaName(alias)))
            break;
        const QSet<QString> existing =
            existingObjects(db, connection.dialect(), builder.schemaOf(alias));
        for (const TableDef *table : TableCatalogue::instance().tablesOf(alias)) {
            if (!existing.contains(table->name)) {
                if (!run(builder.createTable(*table)))
                    break;
                ++result.tablesCreated;
            }
            for (const IndexStatement &index : builder.createIndexes(*table)) {
                if (existing.contains(index.name.toUpper()))
                    continue;
                if (!run(index.sql))
                    break;
                ++result.indexesCreated;
            }
            if (!result.ok)
                break;
        }
        if (!result.ok)
            break;
    }
    if (!result.ok) {
        db.rollback();
        result.tablesCreated = result.indexesCreated = 0;
        return result;
    }
    if (!db.commit()) {
        result.ok = false;
        result.errorText = db.lastError().text();
    }
    return result;
}
