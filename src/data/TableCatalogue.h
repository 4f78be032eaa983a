#pragma once

#include "data/DatabaseAlias.h"

#include <QHash>
#include <QList>
#include <QStringList>

enum class ColumnType { Char, Varchar, Double, SmallInt, Integer, DateTime, TextBlob, BinaryBlob };

struct ColumnDef {
    QString name;
    ColumnType type = ColumnType::Varchar;
    int length = 0; // characters, for Char and Varchar
    bool required = false;
    // Kept by the program or the terminals (change times, who changed it, old values, counters):
    // a save that writes it never collides with another workstation's over it.
    bool maintained = false;
    QStringList captions;

    bool isText() const { return type == ColumnType::Char || type == ColumnType::Varchar; }
};

struct TableDef {
    QString name;
    DatabaseAlias alias = DatabaseAlias::QuorApp;
    QStringList primaryKey;
    QList<QStringList> uniqueIndexes;
    QList<QStringList> indexes;
    QList<QStringList> sortOrders;
    // Text columns whose "contains" search (LIKE '%text%') a trigram index answers.
    QStringList containsSearch;
    QList<ColumnDef> columns;

    const ColumnDef *column(const QString &name) const;
};

// Every table of the five databases, read once from the catalogue resource.
class TableCatalogue {
public:
    static const TableCatalogue &instance();
    // Parses catalogue text; throws nothing, reports the first bad line in *errorText.
    static bool parse(const QString &text, QList<TableDef> *tables, QString *errorText);

    const QList<TableDef> &tables() const { return m_tables; }
    const TableDef *table(const QString &name) const;
    QList<const TableDef *> tablesOf(DatabaseAlias alias) const;

private:
    TableCatalogue();
    QList<TableDef> m_tables;
    QHash<QString, qsizetype> m_byName;
};
