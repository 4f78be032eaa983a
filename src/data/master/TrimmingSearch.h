#pragma once

#include "data/master/MasterFileDefinition.h"
#include "data/table/BoundSql.h"
#include "data/table/Table.h"

#include <QHash>

// The look-up behind the "Trimming Search Record" dialog: the rows of a master table narrowed
// to those whose chosen column matches what the user typed, ordered by that column. It is an
// ordinary read-only table with a filter, so the list pages lazily however large the table is.
// A partial match of three characters or more on a column with a trigram index (the catalogue's
// `contains`) reads the index rather than the table: on PostgreSQL the LIKE uses it by itself,
// on SQLite the column's FTS5 table names the candidate rows and the same LIKE keeps the rows
// the scan keeps, while they are few (the engine's planner makes that choice on PostgreSQL).
class TrimmingSearch {
public:
    enum class Match { Exact, Begin, Partial };

    // "E", "B" or "P" as DEFAULT_TRIMING_SEARCH_RECORD holds it; anything else is Begin.
    static Match matchFromSetting(const QString &letter);
    // The condition on column for the typed text; empty text matches every row. LIKE
    // wildcards in the text are matched literally.
    static BoundSql condition(const QString &column, const QString &text, Match match);

    TrimmingSearch(QSqlDatabase db, SqlDialect dialect, const QString &tableName,
                   const QList<LookupColumn> &columns);

    // The rows the search may list at all, such as those a linked user may see; empty for
    // the whole table.
    void setScope(const BoundSql &scope);
    // Only a column of the look-up is accepted: the search never names other columns.
    bool setColumn(const QString &field);
    void setMatch(Match match);
    void setText(const QString &text);

    Table &table() { return m_table; }
    // The engine's text when the trigram index could not be asked (the search then read the
    // table); empty after a search that went well.
    QString lastErrorText() const { return m_lastErrorText; }

private:
    void apply();
    BoundSql typedCondition();
    bool indexNamesFewRows(const QString &index, const QString &trigrams);

    Table m_table;
    QList<LookupColumn> m_columns;
    BoundSql m_scope;
    QString m_column;
    Match m_match = Match::Begin;
    QString m_text;
    // SQLite: the table's trigram indexes by column, those the store has.
    QHash<QString, QString> m_containsIndexes;
    QString m_lastErrorText;
};
