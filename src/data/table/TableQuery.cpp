/*
 * Builds the SQL text and positional values for reading a table's rows a page at a time by key,
 * for counting them, and for writing or locking one row. The constructor and setOrder fix the
 * select list, the identity columns and the full sort key: the order, then the rest of a matching
 * index, then the identity or row address. Every read passes through select, which joins the
 * range, the filter and the caller's condition in where and orders by that key. beyond turns a key
 * into a "strictly after/before" condition that follows each engine's place for NULLs, and
 * identityCondition with asRead finds one row by the values read. Each BoundSql keeps its values
 * in the order of its placeholders.
 */
#include "data/table/TableQuery.h"

namespace {

// Gives count comma-separated placeholders: 3 gives "?, ?, ?", and 0 gives an empty string.
QString placeholders(qsizetype count) {
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks.append(QStringLiteral("?"));
    return marks.join(QLatin1String(", "));
}

// Appends each column not yet in the list, keeping the list's order and never adding a duplicate.
void appendMissing(QStringList &list, const QStringList &columns) {
    for (const QString &column : columns) {
        if (!list.contains(column))
            list.append(column);
    }
}

// An empty prefix never matches, so an empty order picks no index in setOrder.
bool startsWith(const QStringList &columns, const QStringList &prefix) {
    return !prefix.isEmpty() && columns.size() >= prefix.size() &&
           columns.mid(0, prefix.size()) == prefix;
}

// Joins the non-empty parts with AND, each in parentheses so an OR inside one cannot spread to the
// others. Values are appended in the same order as the texts, so placeholders and values stay
// aligned. If every part is empty, the result is an empty condition.
BoundSql joinAnd(const QList<BoundSql> &parts) {
    BoundSql joined;
    QStringList texts;
    for (const BoundSql &part : parts) {
        if (part.isEmpty())
            continue;
        texts.append(QLatin1Char('(') + part.text + QLatin1Char(')'));
        joined.values.append(part.values);
    }
    joined.text = texts.join(QLatin1String(" AND "));
    return joined;
}

// Each column still holds the value read, NULL-safe. A time reads back to the millisecond; the
// store may keep it finer (PostgreSQL) or in another text form (SQLite rows written by the
// terminals), so a time matches within a millisecond.
BoundSql asRead(const TableQuery &query, SqlDialect dialect, const QStringList &columns,
                const QVariantList &values) {
    BoundSql condition;
    QStringList parts;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // A column the table does not know, a NULL value or a column that is not a time falls back
        // to plain NULL-safe equality.
        const ColumnDef *column = query.table().column(columns.at(i));
        const QVariant value = values.value(i);
        if (value.isNull() || !column || column->type != ColumnType::DateTime) {
            const BoundSql same = query.equals({columns.at(i)}, {value});
            parts.append(same.text);
            condition.values.append(same.values);
            continue;
        }
        // SQLite compares Julian day numbers: 1.2e-8 of a day is about 1.04 ms (86,400,000 ms ×
        // 1.2e-8), just over one millisecond. PostgreSQL compares the epoch difference, in
        // seconds, against 0.001. Either form binds the value once.
        parts.append(
            dialect == SqlDialect::Sqlite
                ? QStringLiteral("abs(julianday(%1) - julianday(?)) < 1.2e-8").arg(column->name)
                : QStringLiteral("abs(extract(epoch FROM %1 - CAST(? AS TIMESTAMP))) < 0.001")
                      .arg(column->name));
        condition.values.append(value);
    }
    // No columns give an empty text.
    condition.text = parts.join(QLatin1String(" AND "));
    return condition;
}

// The row read, still holding the values read. A table without a key names it by its address as
// well, among the rows that hold those values: the very row read while it is still there, else
// another alike (a terminal's write of a counter moved it, PostgreSQL; a VACUUM renumbered it),
// so one row is reached and a row nobody changed is never taken for changed.
BoundSql identityCondition(const TableQuery &query, const QVariantList &identity) {
    // Without a row address, the identity is the key or the plain columns, each matched as read.
    const QString &address = query.rowAddressColumn();
    if (address.isEmpty())
        return asRead(query, query.dialect(), query.identityColumns(), identity);
    // With a row address, the identity ends with it: the leading values belong to the plain
    // columns and the last value is the address.
    const QStringList columns = query.identityColumns().mid(0, identity.size() - 1);
    const BoundSql values =
        asRead(query, query.dialect(), columns, identity.mid(0, columns.size()));
    // The subquery picks, among the rows still holding the values, the one whose address equals
    // the read one if it is there, because DESC sorts the true comparison first; otherwise it
    // picks another alike. The values text appears twice, so its values are bound twice before the
    // address. For example, columns {name, qty} and identity {"pen", 3, 42} on SQLite give "name =
    // ? AND qty = ? AND rowid = (SELECT rowid FROM t WHERE name = ? AND qty = ? ORDER BY rowid = ?
    // DESC LIMIT 1)" bound with pen, 3, pen, 3, 42.
    return {QStringLiteral("%1 AND %2 = (SELECT %2 FROM %3 WHERE %1 ORDER BY %2 = ? DESC LIMIT 1)")
                .arg(values.text, address, query.table().name),
            values.values + values.values + QVariantList{identity.last()}};
}

} // namespace

// Blob columns are selected only with Blobs::Read, and they are never part of the plain identity.
TableQuery::TableQuery(const TableDef &table, SqlDialect dialect, Blobs blobs)
    : m_table(&table), m_dialect(dialect) {
    QStringList plainColumns;
    for (const ColumnDef &column : table.columns) {
        const bool blob =
            column.type == ColumnType::BinaryBlob || column.type == ColumnType::TextBlob;
        if (!blob || blobs == Blobs::Read)
            m_selectColumns.append(column.name);
        // A row without a key is told by what the users keep in it, not by counters and change
        // times that the terminals move meanwhile.
        if (!blob && !column.maintained)
            plainColumns.append(column.name);
    }
    // With a primary key, the key alone identifies a row. Without one, the plain columns do, and
    // the row address is added next.
    m_identityColumns = table.primaryKey.isEmpty() ? plainColumns : table.primaryKey;
    if (table.primaryKey.isEmpty()) {
        // The address becomes the last select column and the last identity column, which is why
        // identityCondition can take it as identity.last().
        m_rowAddress =
            dialect == SqlDialect::Postgres ? QStringLiteral("ctid") : QStringLiteral("rowid");
        m_selectColumns.append(m_rowAddress);
        m_identityColumns.append(m_rowAddress);
    }
    // The default order is the primary key. For a keyless table that order is empty, so the sort
    // key becomes the row address alone.
    setOrder(table.primaryKey);
}

// A column is nullable unless it is the row address, a required column or part of the primary key.
// A name the table does not know counts as nullable unless the primary key lists it.
bool TableQuery::nullable(const QString &column) const {
    const ColumnDef *def = m_table->column(column);
    return column != m_rowAddress && !(def && def->required) &&
           !m_table->primaryKey.contains(column);
}

// Appended to insert and update, so a write to a keyless table reports the address of the row it
// wrote.
QString TableQuery::returningRowAddress() const {
    return m_rowAddress.isEmpty() ? QString() : QStringLiteral(" RETURNING ") + m_rowAddress;
}

void TableQuery::setOrder(const QStringList &columns) {
    // Names unknown to the table are dropped and duplicates are kept once, each in the table's own
    // spelling (def->name).
    m_order.clear();
    for (const QString &column : columns) {
        const ColumnDef *def = m_table->column(column);
        if (def && !m_order.contains(def->name))
            m_order.append(def->name);
    }
    // The rest of an index that begins with the order keeps the read on that index.
    m_keyColumns = m_order;
    // Unique indexes are tried before plain ones, and only the first index that starts with the
    // whole order is used. For example, order {city} with an index {city, street} and primary key
    // {id} gives the key columns {city, street, id}.
    QList<QStringList> candidates = m_table->uniqueIndexes;
    candidates.append(m_table->indexes);
    for (const QStringList &index : candidates) {
        if (startsWith(index, m_order)) {
            appendMissing(m_keyColumns, index);
            break;
        }
    }
    // A row address alone tells rows apart that hold the same values.
    appendMissing(m_keyColumns,
                  m_rowAddress.isEmpty() ? m_identityColumns : QStringList{m_rowAddress});
    // A key column that is not in the select list gets -1 from indexOf.
    m_keyPositions.clear();
    for (const QString &column : m_keyColumns)
        m_keyPositions.append(int(m_selectColumns.indexOf(column)));
}

TableQuery TableQuery::withoutBlobs(const QStringList &kept) const {
    // Rebuilt from the table with Skip, so the blob columns drop out. Kept names that the table
    // knows are then appended at the end, after the row address if there is one.
    TableQuery copy(*m_table, m_dialect, Blobs::Skip);
    for (const QString &name : kept) {
        const ColumnDef *column = m_table->column(name);
        if (column && !copy.m_selectColumns.contains(column->name))
            copy.m_selectColumns.append(column->name);
    }
    // setOrder runs after the select list is final, so the key positions refer to the copy's
    // columns; the filter and range carry over unchanged.
    copy.setOrder(m_order);
    copy.m_filter = m_filter;
    copy.m_rangeColumns = m_rangeColumns;
    copy.m_rangeValues = m_rangeValues;
    return copy;
}

TableQuery TableQuery::forListing(const QStringList &kept) const {
    TableQuery copy = withoutBlobs(kept);
    // Only the select list loses the row address; the key and identity columns still name it.
    copy.m_selectColumns.removeAll(m_rowAddress);
    return copy;
}

// Columns and values pair by position, and where turns them into NULL-safe equality.
void TableQuery::setRange(const QStringList &columns, const QVariantList &values) {
    m_rangeColumns = columns;
    m_rangeValues = values;
}

BoundSql TableQuery::equals(const QStringList &columns, const QVariantList &values) const {
    BoundSql condition;
    QStringList parts;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // value() gives a null QVariant past the end of the list, so a missing value means IS
        // NULL.
        const QVariant value = values.value(i);
        // NULL never equals anything in SQL, so an empty value is matched with IS NULL and binds
        // no value.
        if (value.isNull()) {
            parts.append(columns.at(i) + QStringLiteral(" IS NULL"));
        } else {
            parts.append(columns.at(i) + QStringLiteral(" = ?"));
            condition.values.append(value);
        }
    }
    condition.text = parts.join(QLatin1String(" AND "));
    return condition;
}

BoundSql TableQuery::where(const BoundSql &extra) const {
    // Empty parts drop out. Without a range, a filter or an extra condition, the result is empty
    // and select writes no WHERE.
    return joinAnd({equals(m_rangeColumns, m_rangeValues), m_filter, extra});
}

// Rows strictly after (or before) the key in the order, from key column `from` on.
BoundSql TableQuery::beyond(const QVariantList &key, int from, bool after, Empty empty) const {
    const int n = int(m_keyColumns.size());
    // With no key column left, the rows compared are equal on every key column, and none lies
    // strictly beyond, so "1 = 0" matches nothing.
    if (from >= n)
        return {QStringLiteral("1 = 0"), {}};
    // SQLite sorts NULL before any value in ascending order, and PostgreSQL sorts it after.
    // nullsBeyond tells whether NULLs lie on the side being read: after the key on PostgreSQL,
    // before it on SQLite.
    const bool nullsFirst = m_dialect == SqlDialect::Sqlite;
    const bool nullsBeyond = after ? !nullsFirst : nullsFirst;
    const QString op = after ? QStringLiteral(" > ") : QStringLiteral(" < ");

    // Empty values of column i fall beyond the key when the engine places them there and the
    // column can hold them. With Empty::Left, the first column's empty values are left to the
    // caller.
    const auto emptyBeyond = [&](int i) {
        return nullsBeyond && nullable(m_keyColumns.at(i)) && !(i == 0 && empty == Empty::Left);
    };
    // A row-value comparison is used only when no remaining key value is NULL and no remaining
    // column can have NULLs beyond the key. A comparison with NULL is unknown, so those rows would
    // otherwise drop out.
    bool rowValue = true;
    for (int i = from; i < n && rowValue; ++i)
        rowValue = !key.value(i).isNull() && !emptyBeyond(i);
    if (rowValue) {
        const QStringList columns = m_keyColumns.mid(from);
        BoundSql condition;
        condition.values = key.mid(from);
        // One column gives "a > ?" and more give "(a, b) > (?, ?)"; the values are the key from
        // `from` on.
        condition.text = columns.size() == 1
                             ? columns.first() + op + QStringLiteral("?")
                             : QLatin1Char('(') + columns.join(QLatin1String(", ")) +
                                   QStringLiteral(")") + op + QLatin1Char('(') +
                                   placeholders(columns.size()) + QLatin1Char(')');
        return condition;
    }

    // Otherwise the condition expands column by column: either beyond on this column, or equal
    // here and beyond in the rest.
    const QString column = m_keyColumns.at(from);
    const BoundSql rest = beyond(key, from + 1, after);
    BoundSql condition;
    // When the key value is NULL and NULLs lie beyond, the non-NULL rows lie behind the key, so
    // only NULL rows that are beyond in the rest qualify. Otherwise every non-NULL row lies
    // beyond, plus the NULL rows that are beyond in the rest.
    if (key.value(from).isNull()) {
        condition.text =
            nullsBeyond
                ? QStringLiteral("(%1 IS NULL AND %2)").arg(column, rest.text)
                : QStringLiteral("(%1 IS NOT NULL OR (%1 IS NULL AND %2))").arg(column, rest.text);
        condition.values = rest.values;
        return condition;
    }
    // For example, on PostgreSQL reading after, with key columns {name, id}, name nullable, id in
    // the primary key and key {"Bo", 7}: the rest is "id > ?" and the result is "(name > ? OR name
    // IS NULL OR (name = ? AND id > ?))" bound with Bo, Bo, 7. On SQLite the same key gives
    // "(name, id) > (?, ?)".
    const QString nullsPart =
        emptyBeyond(from) ? QStringLiteral(" OR %1 IS NULL").arg(column) : QString();
    condition.text =
        QStringLiteral("(%1%2?%3 OR (%1 = ? AND %4))").arg(column, op, nullsPart, rest.text);
    // The key value is bound twice, once for the comparison and once for the equality, followed by
    // the rest's values.
    condition.values = {key.value(from), key.value(from)};
    condition.values.append(rest.values);
    // With an IS NULL branch on the first column, no single bound holds for every matching row, so
    // the prefix is added only without that branch.
    if (from == 0 && nullsPart.isEmpty()) {
        // A plain bound on the first column lets the engine start the index scan at the key.
        const QString bound = after ? QStringLiteral(" >= ? AND ") : QStringLiteral(" <= ? AND ");
        condition.text = column + bound + condition.text;
        condition.values.prepend(key.value(0));
    }
    return condition;
}

// No NULLS FIRST/LAST is written, so NULLs take each engine's default place. That place flips with
// DESC, just as beyond's nullsBeyond assumes.
QString TableQuery::orderBy(bool reverse) const {
    QStringList parts;
    for (const QString &column : m_keyColumns)
        parts.append(reverse ? column + QStringLiteral(" DESC") : column);
    return parts.join(QLatin1String(", "));
}

BoundSql TableQuery::select(const BoundSql &condition, bool reverse, int limit,
                            qint64 offset) const {
    const BoundSql filter = where(condition);
    BoundSql statement;
    // Values follow the placeholder order: the WHERE values, then the limit, then the offset.
    statement.text = QStringLiteral("SELECT ") + m_selectColumns.join(QLatin1String(", ")) +
                     QStringLiteral(" FROM ") + m_table->name;
    if (!filter.isEmpty())
        statement.text += QStringLiteral(" WHERE ") + filter.text;
    statement.text += QStringLiteral(" ORDER BY ") + orderBy(reverse);
    statement.values = filter.values;
    // Bound, the limit keeps SQLite walking the index that gives the order: told "LIMIT 1", its
    // planner sorts the whole table instead whenever the index gives only the order's first
    // columns.
    if (limit > 0) {
        statement.text += QStringLiteral(" LIMIT ?");
        statement.values.append(limit);
    }
    // An offset of 0 or less adds no OFFSET, just as a limit of 0 or less adds no LIMIT.
    if (offset > 0) {
        statement.text += QStringLiteral(" OFFSET ?");
        statement.values.append(offset);
    }
    return statement;
}

BoundSql TableQuery::selectFirst(int limit) const {
    return select({}, false, limit);
}
// Reads descending from the end, so the last row comes first.
BoundSql TableQuery::selectLast(int limit) const {
    return select({}, true, limit);
}

BoundSql TableQuery::selectAfter(const QVariantList &key, int limit, qint64 skipped) const {
    // With rows to skip, the plain beyond condition is used together with an OFFSET, instead of
    // selectBeyond's split read.
    return skipped == 0 ? selectBeyond(key, true, limit)
                        : select(beyond(key, 0, true), false, limit, skipped);
}

BoundSql TableQuery::selectBefore(const QVariantList &key, int limit) const {
    // Reads descending, so the nearest row before the key comes first.
    return selectBeyond(key, false, limit);
}

// Empty values of the first column that lie beyond a key that has one (before it on SQLite,
// after it on PostgreSQL) make the condition an OR that no index range reads in order: the engine
// would walk the index from its far end up to the key. The rows that have a value and the empty
// ones are then read each in order by itself, and the nearest of both kept.
BoundSql TableQuery::selectBeyond(const QVariantList &key, bool after, int limit) const {
    const QString first = m_keyColumns.value(0);
    const bool nullsFirst = m_dialect == SqlDialect::Sqlite;
    // The plain path serves three cases: a NULL first key value, a direction on which NULLs do not
    // lie (after on SQLite, before on PostgreSQL), and a first column that cannot be NULL.
    if (key.value(0).isNull() || after == nullsFirst || !nullable(first))
        return select(beyond(key, 0, after), !after, limit);
    // Each half is ordered and limited by itself, and the outer ORDER BY with the same limit keeps
    // the nearest rows of both. Values follow the placeholders: filled's, then empty's, then the
    // outer limit. Both halves apply the range and filter through select. For example, a page of
    // 50 before "Bo" on SQLite reads up to 50 named rows and up to 50 unnamed rows, then keeps 50.
    const BoundSql filled = select(beyond(key, 0, after, Empty::Left), !after, limit);
    const BoundSql empty = select({first + QStringLiteral(" IS NULL"), {}}, !after, limit);
    const QString columns = m_selectColumns.join(QLatin1String(", "));
    BoundSql statement{QStringLiteral("SELECT %1 FROM (%2) AS FILLED UNION ALL SELECT %1 FROM "
                                      "(%3) AS EMPTIED")
                           .arg(columns, filled.text, empty.text),
                       filled.values + empty.values};
    statement.text += QStringLiteral(" ORDER BY ") + orderBy(!after) + QStringLiteral(" LIMIT ?");
    statement.values.append(limit);
    return statement;
}

BoundSql TableQuery::selectAt(qint64 offset, int limit) const {
    return select({}, false, limit, offset);
}

BoundSql TableQuery::selectAmongLeading(const QVariantList &key, bool forward, int limit,
                                        int leading) const {
    // Without a key, the read starts at either end of the order.
    const BoundSql position = key.isEmpty() ? BoundSql{} : beyond(key, 0, forward);
    // The inner read picks the `leading` rows nearest the position in the table's order, by rowid.
    // It applies neither the range nor the filter; the outer select adds them.
    BoundSql leadingRows{QStringLiteral("rowid IN (SELECT rowid FROM ") + m_table->name, {}};
    if (!position.isEmpty())
        leadingRows.text += QStringLiteral(" WHERE ") + position.text;
    leadingRows.text +=
        QStringLiteral(" ORDER BY ") + orderBy(!forward) + QStringLiteral(" LIMIT ?)");
    leadingRows.values = position.values;
    leadingRows.values.append(leading);
    // joinAnd binds the position's values, then the subquery's values (the position's again, then
    // `leading`); select appends the outer limit after them.
    return select(joinAnd({position, leadingRows}), !forward, limit);
}

BoundSql TableQuery::selectWhere(const BoundSql &condition, int limit) const {
    // The caller's condition is ANDed with the range and filter and read ascending.
    return select(condition, false, limit);
}

BoundSql TableQuery::count() const {
    const BoundSql filter = where({});
    BoundSql statement{QStringLiteral("SELECT COUNT(*) FROM ") + m_table->name, filter.values};
    if (!filter.isEmpty())
        statement.text += QStringLiteral(" WHERE ") + filter.text;
    return statement;
}

BoundSql TableQuery::countBefore(const QVariantList &key) const {
    // beyond never returns an empty text, so this WHERE always holds a condition. The count is the
    // number of rows ordered before the key, which is the key row's zero-based position: 2 for the
    // third row.
    const BoundSql filter = where(beyond(key, 0, false));
    return {QStringLiteral("SELECT COUNT(*) FROM ") + m_table->name + QStringLiteral(" WHERE ") +
                filter.text,
            filter.values};
}

BoundSql TableQuery::countBeforeAndAll(const QVariantList &key) const {
    const BoundSql before = countBefore(key);
    const BoundSql all = count();
    // Two scalar subqueries share one SELECT; the first one's values come before the second's,
    // matching the placeholder order.
    return {QStringLiteral("SELECT (%1), (%2)").arg(before.text, all.text),
            before.values + all.values};
}

BoundSql TableQuery::insert(const QStringList &columns, const QVariantList &values) const {
    // RETURNING is added only for a keyless table.
    return {QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(m_table->name, columns.join(QLatin1String(", ")),
                         placeholders(columns.size())) +
                returningRowAddress(),
            values};
}

BoundSql TableQuery::update(const QStringList &columns, const QVariantList &values,
                            const QVariantList &identity, const QStringList &checkedColumns,
                            const QVariantList &readValues) const {
    QStringList assignments;
    for (const QString &column : columns)
        assignments.append(column + QStringLiteral(" = ?"));
    // The values bind in this order: the new column values, then the identity values, then the
    // checked columns' read values.
    BoundSql condition = identityCondition(*this, identity);
    if (!checkedColumns.isEmpty()) {
        // Checked columns use the same NULL-safe, time-tolerant comparison as the identity. If a
        // row changed in between, nothing matches and the update affects no row.
        const BoundSql checked = asRead(*this, m_dialect, checkedColumns, readValues);
        condition.text += QStringLiteral(" AND ") + checked.text;
        condition.values += checked.values;
    }
    BoundSql statement{
        QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                .arg(m_table->name, assignments.join(QLatin1String(", ")), condition.text) +
            returningRowAddress(),
        values};
    statement.values.append(condition.values);
    return statement;
}

BoundSql TableQuery::lockRow(const QVariantList &identity, Lock lock) const {
    const BoundSql condition = identityCondition(*this, identity);
    QString text = QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(m_table->name, condition.text);
    // On SQLite the statement is a plain SELECT with no locking clause.
    if (m_dialect == SqlDialect::Postgres)
        text +=
            lock == Lock::Update ? QStringLiteral(" FOR UPDATE") : QStringLiteral(" FOR KEY SHARE");
    return {text, condition.values};
}

BoundSql TableQuery::remove(const QVariantList &identity) const {
    // Uses the same identity condition as update, so a delete on a keyless table reaches the row
    // read, or one alike.
    const BoundSql condition = identityCondition(*this, identity);
    return {QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table->name, condition.text),
            condition.values};
}
