#include "data/master/TrimmingSearch.h"

#include "data/SchemaBuilder.h"
#include "data/SqlRunner.h"

#include <QSqlQuery>

namespace {

// Trigrams find nothing in a shorter text: such a text scans.
constexpr qsizetype kIndexedLength = 3;
// Every row the index names is read and sorted (some microseconds each), where the scan walks an
// index in the list's order and stops once it has the first page, which is quick when matches
// are many. The index is read while it names at most this many rows.
constexpr qint64 kIndexedRows = 4000;

// The SQLite store's trigram index of the table, or nothing for a store made before it or a
// table without one.
QString existingContainsIndex(QSqlDatabase db, const TableDef &table) {
    if (table.containsSearch.isEmpty())
        return {};
    const QString name = SchemaBuilder::containsIndexName(table);
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT 1 FROM pragma_table_list WHERE name = ?"));
    query.addBindValue(name);
    return query.exec() && query.next() ? name : QString();
}

// An FTS5 phrase is a string in double quotes, its own quotes doubled.
QString ftsPhrase(QString text) {
    return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The escape character must itself be escaped first, or it would swallow the next one.
QString escapedForLike(QString text) {
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('%'), QLatin1String("\\%"));
    text.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return text;
}

} // namespace

TrimmingSearch::Match TrimmingSearch::matchFromSetting(const QString &letter) {
    const QString upper = letter.trimmed().toUpper();
    if (upper == QLatin1String("E"))
        return Match::Exact;
    if (upper == QLatin1String("P"))
        return Match::Partial;
    return Match::Begin;
}

BoundSql TrimmingSearch::condition(const QString &column, const QString &text, Match match) {
    if (text.isEmpty())
        return {};
    switch (match) {
    case Match::Exact:
        return {column + QStringLiteral(" = ?"), {text}};
    case Match::Begin:
        return {column + QStringLiteral(" LIKE ? ESCAPE '\\'"),
                {escapedForLike(text) + QLatin1Char('%')}};
    case Match::Partial:
        return {column + QStringLiteral(" LIKE ? ESCAPE '\\'"),
                {QLatin1Char('%') + escapedForLike(text) + QLatin1Char('%')}};
    }
    return {};
}

TrimmingSearch::TrimmingSearch(QSqlDatabase db, SqlDialect dialect, const QString &tableName,
                               const QList<LookupColumn> &columns)
    : m_table(db, dialect, tableName), m_columns(columns) {
    m_table.setReadOnly(true);
    for (const LookupColumn &column : columns) {
        if (column.calculated)
            m_table.addCalculatedField(column.field, column.calculated);
    }
    if (!columns.isEmpty())
        m_column = columns.first().field;
    m_table.setOrder({m_column});
    if (dialect == SqlDialect::Sqlite)
        m_containsIndex = existingContainsIndex(db, m_table.definition());
    m_table.open();
}

bool TrimmingSearch::setColumn(const QString &field) {
    for (const LookupColumn &column : m_columns) {
        if (!column.calculated && column.field.compare(field, Qt::CaseInsensitive) == 0) {
            m_column = column.field;
            m_table.setOrder({m_column});
            apply();
            return true;
        }
    }
    return false;
}

void TrimmingSearch::setMatch(Match match) {
    m_match = match;
    apply();
}

void TrimmingSearch::setText(const QString &text) {
    m_text = text;
    apply();
}

void TrimmingSearch::setScope(const BoundSql &scope) {
    m_scope = scope;
    apply();
}

BoundSql TrimmingSearch::typedCondition() {
    BoundSql typed = condition(m_column, m_text, m_match);
    if (m_match != Match::Partial || m_containsIndex.isEmpty() ||
        m_text.toUcs4().size() < kIndexedLength ||
        !m_table.definition().containsSearch.contains(m_column))
        return typed;
    const QString phrase = m_column + QStringLiteral(" : ") + ftsPhrase(m_text);
    if (!indexNamesFewRows(phrase))
        return typed;
    typed.text += QStringLiteral(" AND rowid IN (SELECT rowid FROM %1 WHERE %1 MATCH ?)")
                      .arg(m_containsIndex);
    typed.values.append(phrase);
    return typed;
}

// An index that cannot be asked leaves the search to the scan, which lists the same rows.
bool TrimmingSearch::indexNamesFewRows(const QString &phrase) {
    SqlRunner runner(m_table.database());
    const SqlRow count = runner.firstRow(
        QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 WHERE %1 MATCH ? LIMIT ?)")
            .arg(m_containsIndex),
        {phrase, kIndexedRows + 1});
    m_lastErrorText = runner.lastErrorText();
    return count.ok && count.value(0).toLongLong() <= kIndexedRows;
}

void TrimmingSearch::apply() {
    m_lastErrorText.clear();
    const BoundSql typed = typedCondition();
    if (m_scope.isEmpty() || typed.isEmpty()) {
        m_table.setFilter(m_scope.isEmpty() ? typed : m_scope);
        return;
    }
    m_table.setFilter({QStringLiteral("(%1) AND (%2)").arg(m_scope.text, typed.text),
                       m_scope.values + typed.values});
}
