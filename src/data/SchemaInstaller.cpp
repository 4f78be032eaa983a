/*
 * Brings a store's schema up to the catalogue in one set-up transaction: install begins it, an
 * Installer works through each alias allAliases gives, and install commits only when every
 * statement succeeded, rolling back otherwise. For each alias the Installer makes the PostgreSQL
 * schema if missing, reads the names already present, then adds each missing table and index, the
 * change trigger and the contains index. Statements run on one shared query, so fail can read its
 * last error; the first failure stops the run, and counts and notes gather in result.
 */
#include "data/SchemaInstaller.h"

#include "data/DatabaseConnection.h"
#include "data/SchemaBuilder.h"
#include "data/SetUpTransaction.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Upper-cased names of the tables, indexes and triggers already in the alias's schema.
bool readExistingObjects(QSqlDatabase db, SqlDialect dialect, const QString &schema,
                         QSet<QString> *names, QString *errorText) {
    QSqlQuery query(db);
    bool ok = false;
    // On SQLite the schema is an attached database name put into the text as a qualifier; on
    // PostgreSQL it is bound twice, once per side of the UNION, which lists tables and indexes but
    // no triggers.
    if (dialect == SqlDialect::Sqlite) {
        ok = query.exec(
            QStringLiteral(
                "SELECT name FROM %1.sqlite_master WHERE type IN ('table', 'index', 'trigger')")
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

// exists is true when pg_namespace returned a row; a failed prepare or exec both report the
// query's text.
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

    // Stops at the first alias that fails; what earlier aliases made is undone by install's
    // rollback.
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
        // Only PostgreSQL has schemas to make; on SQLite the alias names an attached database or
        // main.
        if (m_dialect == SqlDialect::Postgres) {
            bool exists = false;
            if (!schemaExists(m_db, schemaName(alias), &exists, &result.errorText))
                return false;
            if (!exists &&
                !run(QStringLiteral("CREATE SCHEMA ") + schemaName(alias), schemaName(alias)))
                return false;
        }
        const bool announce = m_dialect == SqlDialect::Postgres;
        // The notice function is made while the QuorSys alias is installed, before any of its
        // tables gets its trigger.
        if (announce && alias == DatabaseAlias::QuorSys &&
            !run(m_builder.changeNoticeFunction(), QStringLiteral("notify_change")))
            return false;
        QSet<QString> existing;
        if (!readExistingObjects(m_db, m_dialect, m_builder.schemaOf(alias), &existing,
                                 &result.errorText))
            return false;
        for (const TableDef *table : TableCatalogue::instance().tablesOf(alias)) {
            // The table name is looked up as it stands, while the set holds upper-cased names.
            if (!existing.contains(table->name)) {
                if (!run(m_builder.createTable(*table), table->name))
                    return false;
                ++result.tablesCreated;
            }
            // Indexes are checked even when the table already existed, so an index new to the
            // catalogue reaches an old table.
            for (const IndexStatement &index : m_builder.createIndexes(*table)) {
                if (existing.contains(index.name.toUpper()))
                    continue;
                if (!run(index.sql, index.name))
                    return false;
                ++result.indexesCreated;
            }
            if (announce && !run(m_builder.changeNoticeTrigger(*table), table->name))
                return false;
            if (!installContainsIndex(*table, existing))
                return false;
        }
        return true;
    }

    bool installContainsIndex(const TableDef &table, const QSet<QString> &existing) {
        if (table.containsSearch.isEmpty())
            return true;
        QString trigramSchema;
        if (m_dialect == SqlDialect::Postgres) {
            if (!findTrigramSchema(m_builder.schemaOf(table.alias), &trigramSchema))
                return false;
            // Without pg_trgm the table goes without the index and a note is kept; this is not a
            // failure.
            if (trigramSchema.isEmpty()) {
                result.notes.append(
                    QStringLiteral("The server has no pg_trgm extension (PostgreSQL's contrib "
                                   "modules): \"contains\" searches of %1 read the whole table.")
                        .arg(table.name));
                return true;
            }
        }
        // The retired index goes before the new ones are made.
        if (m_dialect == SqlDialect::Sqlite &&
            existing.contains(SchemaBuilder::retiredContainsIndexName(table))) {
            for (const QString &drop : m_builder.dropRetiredContainsIndex(table)) {
                if (!run(drop, SchemaBuilder::retiredContainsIndexName(table)))
                    return false;
            }
        }
        const QStringList indexes = m_builder.containsIndexNames(table);
        for (const IndexStatement &part : m_builder.createContainsIndex(table, trigramSchema)) {
            // SQLite's index is filled again even when it exists: it follows the table's rowids,
            // which a VACUUM may renumber, and setting the store up again is the way to mend it.
            const bool exists = existing.contains(part.name.toUpper());
            const bool isIndex = indexes.contains(part.name);
            // Parts that exist and are not an index, such as a trigger, are left alone. A second
            // SQLite run with the FTS table present skips creating it, fills it again and counts
            // nothing; a first run creates, fills and counts it once.
            if (exists && !isIndex)
                continue;
            if (!exists && !run(part.sql, part.name))
                return false;
            if (isIndex && m_dialect == SqlDialect::Sqlite) {
                for (const QString &fill : m_builder.fillContainsIndex(table, part.name)) {
                    if (!run(fill, part.name))
                        return false;
                }
            }
            if (!exists && isIndex)
                ++result.indexesCreated;
        }
        return true;
    }

    // The schema of pg_trgm, created in `schema` when the server has it but the database does
    // not yet; empty when the server has no such extension.
    bool findTrigramSchema(const QString &schema, QString *found) {
        // An installed pg_trgm may live in another schema, which is returned instead of the one
        // asked for. Otherwise it is created in the schema of the first table that needs it, and
        // later tables find it through pg_extension.
        const QString lookUp = QStringLiteral(
            "SELECT n.nspname FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace "
            "WHERE e.extname = 'pg_trgm'");
        if (!m_query.exec(lookUp))
            return fail(QStringLiteral("pg_trgm"));
        if (m_query.next()) {
            *found = m_query.value(0).toString();
            return true;
        }
        if (!m_query.exec(
                QStringLiteral("SELECT 1 FROM pg_available_extensions WHERE name = 'pg_trgm'")))
            return fail(QStringLiteral("pg_trgm"));
        if (!m_query.next())
            return true;
        if (!run(QStringLiteral("CREATE EXTENSION pg_trgm SCHEMA ") + schema,
                 QStringLiteral("pg_trgm")))
            return false;
        *found = schema;
        return true;
    }

    // Reads m_query's last error, so it only fits right after a statement run on m_query.
    bool fail(const QString &object) {
        result.errorText =
            QStringLiteral("Cannot create %1: %2").arg(object, m_query.lastError().text());
        return false;
    }

    // fail runs only when exec failed and returns false, so run returns exec's result.
    bool run(const QString &sql, const QString &object) {
        return m_query.exec(sql) || fail(object);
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
        // Rolled back so no table or index of a failed run stays.
        db.rollback();
        failed.errorText = installer.result.errorText;
        return failed;
    }
    if (!db.commit()) {
        // The error is read before the rollback, which would replace it.
        failed.errorText = db.lastError().text();
        db.rollback();
        return failed;
    }
    return installer.result;
}
