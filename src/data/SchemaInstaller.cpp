#include "data/SchemaInstaller.h"

#include "data/DatabaseConnection.h"
#include "data/SchemaBuilder.h"
#include "data/SetUpTransaction.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Upper-cased names of the tables and indexes already in the alias's schema.
bool readExistingObjects(QSqlDatabase db, SqlDialect dialect, const QString &schema,
                         QSet<QString> *names, QString *errorText) {
    QSqlQuery query(db);
    bool ok = false;
    if (dialect == SqlDialect::Sqlite) {
        ok = query.exec(
            QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type IN ('table', 'index')")
                .arg(schema));
    } else if (query.prepare(
                   QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = ? "
                                  "UNION SELECT indexname FROM pg_indexes WHERE schemaname = ?"))) {
        query.addBindValue(schema);
        query.addBindValue(schema);
        ok = query.exec();
    }
    if (!ok) {
        *errorText = query.lastError().text();
        return false;
    }
    while (query.next())
        names->insert(query.value(0).toString().toUpper());
    return true;
}

bool schemaExists(QSqlDatabase db, const QString &schema, bool *exists, QString *errorText) {
    QSqlQuery query(db);
    if (query.prepare(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"))) {
        query.addBindValue(schema);
        if (query.exec()) {
            *exists = query.next();
            return true;
        }
    }
    *errorText = query.lastError().text();
    return false;
}

class Installer {
public:
    explicit Installer(const DatabaseConnection &connection)
        : m_db(connection.database()), m_dialect(connection.dialect()),
          m_builder(connection.dialect(), connection.home()), m_query(m_db) {}

    bool installAll() {
        for (DatabaseAlias alias : allAliases()) {
            if (!installAlias(alias))
                return false;
        }
        return true;
    }

    SchemaInstallResult result;

private:
    bool installAlias(DatabaseAlias alias) {
        if (m_dialect == SqlDialect::Postgres) {
            bool exists = false;
            if (!schemaExists(m_db, schemaName(alias), &exists, &result.errorText))
                return false;
            if (!exists &&
                !run(QStringLiteral("CREATE SCHEMA ") + schemaName(alias), schemaName(alias)))
                return false;
        }
        const bool announce =
            m_dialect == SqlDialect::Postgres && SchemaBuilder::announcesChanges(alias);
        if (announce && alias == DatabaseAlias::QuorSys &&
            !run(m_builder.changeNoticeFunction(), QStringLiteral("notify_change")))
            return false;
        QSet<QString> existing;
        if (!readExistingObjects(m_db, m_dialect, m_builder.schemaOf(alias), &existing,
                                 &result.errorText))
            return false;
        for (const TableDef *table : TableCatalogue::instance().tablesOf(alias)) {
            if (!existing.contains(table->name)) {
                if (!run(m_builder.createTable(*table), table->name))
                    return false;
                ++result.tablesCreated;
            }
            for (const IndexStatement &index : m_builder.createIndexes(*table)) {
                if (existing.contains(index.name.toUpper()))
                    continue;
                if (!run(index.sql, index.name))
                    return false;
                ++result.indexesCreated;
            }
            if (announce && !run(m_builder.changeNoticeTrigger(*table), table->name))
                return false;
        }
        return true;
    }

    bool run(const QString &sql, const QString &object) {
        if (m_query.exec(sql))
            return true;
        result.errorText =
            QStringLiteral("Cannot create %1: %2").arg(object, m_query.lastError().text());
        return false;
    }

    QSqlDatabase m_db;
    SqlDialect m_dialect;
    SchemaBuilder m_builder;
    QSqlQuery m_query;
};

} // namespace

SchemaInstallResult SchemaInstaller::install(const DatabaseConnection &connection) {
    SchemaInstallResult failed;
    failed.ok = false;
    QSqlDatabase db = connection.database();
    if (!beginSetUpTransaction(db, &failed.errorText))
        return failed;
    Installer installer(connection);
    if (!installer.installAll()) {
        db.rollback();
        failed.errorText = installer.result.errorText;
        return failed;
    }
    if (!db.commit()) {
        failed.errorText = db.lastError().text();
        db.rollback();
        return failed;
    }
    return installer.result;
}
