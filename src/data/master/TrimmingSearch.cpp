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

// The SQLite store's trigram indexes of the table by column: none for a store made before them
// or a table without them.
QHash<QString, QString> existingContainsIndexes(QSqlDatabase db, const TableDef &table) {
    QHash<QString, QString> indexes;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT 1 FROM pragma_table_list WHERE name = ?"));
    for (const QString &column : table.containsSearch) {
        const QString name = SchemaBuilder::containsIndexName(table, column);
        query.bindValue(0, name);
        if (query.exec() && query.next())
            indexes.insert(column, name);
    }
    return indexes;
}

// The index keeps no positions, so it cannot match a phrase: it is asked for every trigram of
// the text (each an FTS5 string in double quotes, its own quotes doubled), and the LIKE then
// keeps the rows that hold them in a row.
QString ftsTrigrams(const QString &text) {
    const QList<uint> letters = text.toUcs4();
    QStringList trigrams;
    for (qsizetype i = 0; i + 3 <= letters.size(); ++i) {
        QString trigram =
            QString::fromUcs4(reinterpret_cast<const char32_t *>(letters.constData()) + i, 3);
        trigram = u'"' + trigram.replace(u'"', QStringLiteral("\"\"")) + u'"';
        if (!trigrams.contains(trigram))
            trigrams.append(trigram);
    }
    return trigrams.join(QLatin1String(" AND "));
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
        m_containsIndexes = existingContainsIndexes(db, m_table.definition());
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
    const QString index = m_containsIndexes.value(m_column);
    if (m_match != Match::Partial || index.isEmpty() || m_text.toUcs4().size() < kIndexedLength)
        return typed;
    const QString trigrams = ftsTrigrams(m_text);
    if (!indexNamesFewRows(index, trigrams))
        return typed;
    typed.text +=
        QStringLiteral(" AND rowid IN (SELECT rowid FROM %1 WHERE %1 MATCH ?)").arg(index);
    typed.values.append(trigrams);
    return typed;
}

// An index that cannot be asked leaves the search to the scan, which lists the same rows.
bool TrimmingSearch::indexNamesFewRows(const QString &index, const QString &trigrams) {
    SqlRunner runner(m_table.database());
    const SqlRow count = runner.firstRow(
        QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 WHERE %1 MATCH ? LIMIT ?)")
            .arg(index),
        {trigrams, kIndexedRows + 1});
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
