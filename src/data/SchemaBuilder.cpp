#include "data/SchemaBuilder.h"

namespace {

bool startsWith(const QStringList &columns, const QStringList &prefix) {
    return columns.size() >= prefix.size() && columns.mid(0, prefix.size()) == prefix;
}

} // namespace

QString SchemaBuilder::schemaOf(DatabaseAlias alias) const {
    return m_dialect == SqlDialect::Sqlite && alias == m_home ? QStringLiteral("main")
                                                              : schemaName(alias);
}

QString SchemaBuilder::columnType(const ColumnDef &column) const {
    const bool pg = m_dialect == SqlDialect::Postgres;
    switch (column.type) {
    case ColumnType::Char:
        // PostgreSQL pads char(n) and ignores trailing blanks when comparing; codes must compare
        // and read back exactly as stored, so the fixed width is kept as a maximum only. Text
        // sorts and compares by code point on both engines, so a prefix search can use an index.
        return (pg ? QStringLiteral("VARCHAR(%1) COLLATE \"C\"") : QStringLiteral("CHAR(%1)"))
            .arg(column.length);
    case ColumnType::Varchar:
        return (pg ? QStringLiteral("VARCHAR(%1) COLLATE \"C\"") : QStringLiteral("VARCHAR(%1)"))
            .arg(column.length);
    case ColumnType::Double:
        return pg ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("DOUBLE");
    case ColumnType::SmallInt:
        return QStringLiteral("SMALLINT");
    case ColumnType::Integer:
        return QStringLiteral("INTEGER");
    case ColumnType::DateTime:
        return QStringLiteral("TIMESTAMP");
    case ColumnType::TextBlob:
        return pg ? QStringLiteral("TEXT COLLATE \"C\"") : QStringLiteral("TEXT");
    case ColumnType::BinaryBlob:
        return pg ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
    }
    return {};
}

QString SchemaBuilder::createTable(const TableDef &table) const {
    QStringList parts;
    for (const ColumnDef &column : table.columns) {
        QString part = column.name + QLatin1Char(' ') + columnType(column);
        // SQLite, unlike the server, lets a key column be NULL, and NULLs never clash: two rows
        // ('DUP1', NULL) would both be kept.
        if (column.required || table.primaryKey.contains(column.name))
            part += QStringLiteral(" NOT NULL");
        // SQLite does not enforce declared widths; the check keeps it refusing what the
        // server refuses, so no store holds a value wider than the terminals expect.
        if (m_dialect == SqlDialect::Sqlite && column.isText())
            part += QStringLiteral(" CHECK (length(%1) <= %2)").arg(column.name).arg(column.length);
        parts.append(part);
    }
    if (!table.primaryKey.isEmpty())
        parts.append(
            QStringLiteral("PRIMARY KEY (%1)").arg(table.primaryKey.join(QLatin1String(", "))));
    return QStringLiteral("CREATE TABLE %1.%2 (\n  %3\n)")
        .arg(schemaOf(table.alias), table.name, parts.join(QLatin1String(",\n  ")));
}

QList<IndexStatement> SchemaBuilder::createIndexes(const TableDef &table) const {
    QList<IndexStatement> statements;
    QList<QStringList> served;
    if (!table.primaryKey.isEmpty())
        served.append(table.primaryKey);

    const auto add = [&](const QStringList &columns, bool unique, const QString &suffix, int n) {
        const QString name = QStringLiteral("%1_%2%3").arg(table.name, suffix).arg(n);
        const QString kind = unique ? QStringLiteral("UNIQUE INDEX") : QStringLiteral("INDEX");
        const QString list = columns.join(QLatin1String(", "));
        const QString schema = schemaOf(table.alias);
        const QString sql = m_dialect == SqlDialect::Sqlite
                                ? QStringLiteral("CREATE %1 %2.%3 ON %4 (%5)")
                                      .arg(kind, schema, name, table.name, list)
                                : QStringLiteral("CREATE %1 %2 ON %3.%4 (%5)")
                                      .arg(kind, name, schema, table.name, list);
        statements.append({name, sql});
        served.append(columns);
    };

    for (qsizetype i = 0; i < table.uniqueIndexes.size(); ++i)
        add(table.uniqueIndexes.at(i), true, QStringLiteral("U"), int(i + 1));
    for (qsizetype i = 0; i < table.indexes.size(); ++i)
        add(table.indexes.at(i), false, QStringLiteral("X"), int(i + 1));
    int sortNumber = 0;
    for (const QStringList &order : table.sortOrders) {
        const bool isServed =
            std::any_of(served.cbegin(), served.cend(),
                        [&](const QStringList &s) { return startsWith(s, order); });
        if (!isServed)
            add(order, false, QStringLiteral("S"), ++sortNumber);
    }
    return statements;
}

QString SchemaBuilder::containsIndexName(const TableDef &table, const QString &column) {
    return QStringLiteral("%1_CONTAINS_%2").arg(table.name, column);
}

QStringList SchemaBuilder::containsIndexNames(const TableDef &table) const {
    QStringList names;
    if (m_dialect == SqlDialect::Postgres) {
        for (qsizetype i = 0; i < table.containsSearch.size(); ++i)
            names.append(QStringLiteral("%1_CONTAINS%2").arg(table.name).arg(i + 1));
        return names;
    }
    for (const QString &column : table.containsSearch)
        names.append(containsIndexName(table, column));
    return names;
}

QList<IndexStatement> SchemaBuilder::createContainsIndex(const TableDef &table,
                                                         const QString &trigramSchema) const {
    const QStringList &columns = table.containsSearch;
    const QString schema = schemaOf(table.alias);
    const QStringList names = containsIndexNames(table);
    QList<IndexStatement> statements;
    if (m_dialect == SqlDialect::Postgres) {
        for (qsizetype i = 0; i < columns.size(); ++i)
            statements.append(
                {names.at(i),
                 QStringLiteral("CREATE INDEX %1 ON %2.%3 USING gin (%4 %5.gin_trgm_ops)")
                     .arg(names.at(i), schema, table.name, columns.at(i), trigramSchema)});
        return statements;
    }
    // One index per column, so that a saved item re-indexes only the text that changed rather
    // than all of them. The index keeps no positions or sizes (detail=none, columnsize=0): far
    // less to write, and a search asks for each of its trigrams, which the LIKE then checks.
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString &column = columns.at(i);
        const QString &index = names.at(i);
        // The table's rowid ties an index entry to its row; "delete" needs the text indexed.
        const QString add = QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (new.rowid, new.%2);")
                                .arg(index, column);
        const QString drop =
            QStringLiteral("INSERT INTO %1 (%1, rowid, %2) VALUES ('delete', old.rowid, old.%2);")
                .arg(index, column);
        const auto trigger = [&](const QString &suffix, const QString &event, const QString &body) {
            const QString name = index + suffix;
            statements.append({name, QStringLiteral("CREATE TRIGGER %1.%2 AFTER %3 BEGIN %4 END")
                                         .arg(schema, name, event, body)});
        };
        // Case-insensitive trigrams: a case-sensitive LIKE checks the rows they find.
        statements.append(
            {index, QStringLiteral("CREATE VIRTUAL TABLE %1.%2 USING fts5(%3, content='%4', "
                                   "tokenize='trigram', detail=none, columnsize=0)")
                        .arg(schema, index, column, table.name)});
        trigger(QStringLiteral("_INSERT"), QStringLiteral("INSERT ON ") + table.name, add);
        trigger(QStringLiteral("_DELETE"), QStringLiteral("DELETE ON ") + table.name, drop);
        // Only a text that changed is indexed again: an import that rewrites the same text
        // costs none.
        trigger(QStringLiteral("_UPDATE"),
                QStringLiteral("UPDATE OF %1 ON %2 FOR EACH ROW WHEN old.%1 IS NOT new.%1")
                    .arg(column, table.name),
                drop + u' ' + add);
    }
    return statements;
}

QStringList SchemaBuilder::fillContainsIndex(const TableDef &table, const QString &index) const {
    const QString target = QStringLiteral("%1.%2 (%2").arg(schemaOf(table.alias), index);
    // Changing a row's text writes a segment of its own (the same rowid goes out and in again);
    // merging them sixteen at a time rather than four costs a saved item a quarter as much,
    // and a search still reads few segments. A rebuild leaves many segments, which the next
    // saves would merge (seconds for one of them): they are merged into one at once instead.
    return {QStringLiteral("INSERT INTO %1, rank) VALUES ('automerge', 16)").arg(target),
            QStringLiteral("INSERT INTO %1) VALUES ('rebuild')").arg(target),
            QStringLiteral("INSERT INTO %1) VALUES ('optimize')").arg(target)};
}

QString SchemaBuilder::retiredContainsIndexName(const TableDef &table) {
    return table.name + QStringLiteral("_CONTAINS");
}

QStringList SchemaBuilder::dropRetiredContainsIndex(const TableDef &table) const {
    const QString schema = schemaOf(table.alias);
    const QString index = retiredContainsIndexName(table);
    QStringList statements;
    for (const char *suffix : {"_INSERT", "_DELETE", "_UPDATE"})
        statements.append(QStringLiteral("DROP TRIGGER IF EXISTS %1.%2%3")
                              .arg(schema, index, QLatin1String(suffix)));
    statements.append(QStringLiteral("DROP TABLE IF EXISTS %1.%2").arg(schema, index));
    return statements;
}

const QString SchemaBuilder::kChangeChannel = QStringLiteral("quorvel_change");

QString SchemaBuilder::changeNoticeFunction() const {
    return QStringLiteral("CREATE OR REPLACE FUNCTION %1.notify_change() RETURNS trigger "
                          "LANGUAGE plpgsql AS $$ BEGIN PERFORM pg_notify('%2', TG_TABLE_NAME); "
                          "RETURN NULL; END $$")
        .arg(schemaOf(DatabaseAlias::QuorSys), kChangeChannel);
}

QString SchemaBuilder::changeNoticeTrigger(const TableDef &table) const {
    return QStringLiteral("CREATE OR REPLACE TRIGGER notify_change AFTER INSERT OR UPDATE OR "
                          "DELETE ON %1.%2 FOR EACH STATEMENT EXECUTE FUNCTION %3.notify_change()")
        .arg(schemaOf(table.alias), table.name, schemaOf(DatabaseAlias::QuorSys));
}
