#pragma once

#include "data/SqlDialect.h"
#include "data/TableCatalogue.h"

struct IndexStatement {
    QString name;
    QString sql;
};

// Renders the catalogue's tables as CREATE statements of one dialect. Tables are created in the
// schema of their alias: a schema on PostgreSQL; on SQLite the attached database of that name,
// or "main" for the home database of the connection that runs the statements.
class SchemaBuilder {
public:
    SchemaBuilder(SqlDialect dialect, DatabaseAlias home) : m_dialect(dialect), m_home(home) {}

    QString schemaOf(DatabaseAlias alias) const;
    QString createTable(const TableDef &table) const;
    // Unique and plain indexes, then one per sort order that no key or index already serves.
    QList<IndexStatement> createIndexes(const TableDef &table) const;
    QString columnType(const ColumnDef &column) const;

    // The trigram index behind a table's "contains" searches (its catalogue `contains` columns).
    // SQLite: an FTS5 table per column, reading its text from the table itself, kept by
    // triggers so the rows any program writes are found; PostgreSQL: a pg_trgm GIN index per
    // column, which LIKE uses by itself. trigramSchema names the schema that holds pg_trgm's
    // operator classes.
    static QString containsIndexName(const TableDef &table, const QString &column);
    QStringList containsIndexNames(const TableDef &table) const;
    QList<IndexStatement> createContainsIndex(const TableDef &table,
                                              const QString &trigramSchema = {}) const;
    // SQLite: sets one of the indexes up and indexes the rows the table holds.
    QStringList fillContainsIndex(const TableDef &table, const QString &index) const;
    // SQLite: the one FTS5 table over all the columns that stores made before kept, which
    // re-indexed every column when one changed; setting such a store up drops it.
    static QString retiredContainsIndexName(const TableDef &table);
    QStringList dropRetiredContainsIndex(const TableDef &table) const;

    // PostgreSQL: every statement that changes a table, in whichever database, announces itself
    // on this channel with the table's name, so that open windows of other workstations can show
    // the change. The function lives in the system schema, which is set up first.
    static const QString kChangeChannel;
    QString changeNoticeFunction() const;
    QString changeNoticeTrigger(const TableDef &table) const;

private:
    SqlDialect m_dialect;
    DatabaseAlias m_home;
};
