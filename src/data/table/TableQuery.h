#pragma once

#include "data/SqlDialect.h"
#include "data/TableCatalogue.h"
#include "data/table/BoundSql.h"

// Builds the statements a table needs to read its rows in order, a page at a time, by key
// ("after this row", "before this row") rather than by position, so reading stays quick
// however far into a million rows the user is. Order columns are completed by a tie-break
// (the rest of an index that starts with them, then the primary key) so every row has a
// unique place. Each engine keeps its own place for empty (NULL) values: first on SQLite,
// last on PostgreSQL; the key conditions follow it.
class TableQuery {
public:
    // Grids read no blobs: a page of photos would only slow them down.
    enum class Blobs { Read, Skip };
    TableQuery(const TableDef &table, SqlDialect dialect, Blobs blobs = Blobs::Read);
    // The same reads without blobs, but for the named ones (a listing's printed memo columns).
    TableQuery withoutBlobs(const QStringList &kept = {}) const;
    // The same for a listing: the rows' own values, without the row address.
    TableQuery forListing(const QStringList &kept) const;
    const QStringList &selectColumns() const { return m_selectColumns; }

    const TableDef &table() const { return *m_table; }
    SqlDialect dialect() const { return m_dialect; }
    // Columns not in the table are ignored: an order never comes from outside text.
    void setOrder(const QStringList &columns);
    const QStringList &order() const { return m_order; }
    // The full sort key: the order and its tie-break.
    const QStringList &keyColumns() const { return m_keyColumns; }
    // Columns that identify one row for update and delete.
    const QStringList &identityColumns() const { return m_identityColumns; }
    // A table without a key is read with the engine's own address of each row ("rowid" on
    // SQLite, "ctid" on PostgreSQL; lower case, so no field lookup finds it), the last select
    // column: identical rows stay apart in the order, and an update or delete reaches the one row
    // the user meant, its values checked as well. Empty for a table with a key.
    const QString &rowAddressColumn() const { return m_rowAddress; }
    int keyPosition(int keyIndex) const { return m_keyPositions.at(keyIndex); }
    // Conditions every read applies: a filter given by the program and a range of equal values.
    void setFilter(const BoundSql &filter) { m_filter = filter; }
    bool hasFilter() const { return !m_filter.isEmpty(); }
    void setRange(const QStringList &columns, const QVariantList &values);

    BoundSql selectFirst(int limit) const;
    BoundSql selectLast(int limit) const; // rows in reverse order
    // Rows after the key, the first `skipped` of them left out.
    BoundSql selectAfter(const QVariantList &key, int limit, qint64 skipped = 0) const;
    BoundSql selectBefore(const QVariantList &key, int limit) const; // reverse order
    BoundSql selectAt(qint64 offset, int limit) const;
    // Rows after (or before) the key, or from either end without one, as selectAfter and
    // selectBefore give them, but sought only among the next `leading` rows of the whole
    // table's order (SQLite, by rowid): a full page from there is the same page.
    BoundSql selectAmongLeading(const QVariantList &key, bool forward, int limit,
                                int leading) const;
    BoundSql selectWhere(const BoundSql &condition, int limit) const;
    BoundSql count() const;
    BoundSql countBefore(const QVariantList &key) const;
    // The rows before the key and all rows, in one statement, so both see the same rows.
    BoundSql countBeforeAndAll(const QVariantList &key) const;

    // With a row address, both writes return the row's address (PostgreSQL moves a row it
    // updates).
    BoundSql insert(const QStringList &columns, const QVariantList &values) const;
    // Writes the columns of the row that still holds `identity`, and only while each of the
    // checked columns still holds the value read: another workstation's save in between makes
    // it change nothing.
    BoundSql update(const QStringList &columns, const QVariantList &values,
                    const QVariantList &identity, const QStringList &checkedColumns = {},
                    const QVariantList &readValues = {}) const;
    // One row by its identity, locked against a concurrent change (FOR UPDATE) or delete (FOR
    // KEY SHARE) until the transaction ends on PostgreSQL; SQLite's write lock already holds
    // every other writer off.
    enum class Lock { Update, KeyShare };
    BoundSql lockRow(const QVariantList &identity, Lock lock) const;
    BoundSql remove(const QVariantList &identity) const;
    // Equality on columns, NULL-safe: used by locate and by row identity.
    BoundSql equals(const QStringList &columns, const QVariantList &values) const;

private:
    BoundSql select(const BoundSql &condition, bool reverse, int limit, qint64 offset = 0) const;
    BoundSql where(const BoundSql &extra) const;
    // Whether rows with an empty first column that lie beyond the key are among them.
    enum class Empty { Included, Left };
    BoundSql beyond(const QVariantList &key, int from, bool after,
                    Empty empty = Empty::Included) const;
    BoundSql selectBeyond(const QVariantList &key, bool after, int limit) const;
    QString orderBy(bool reverse) const;
    bool nullable(const QString &column) const;
    QString nullSafeEquals() const;
    QString returningRowAddress() const;

    const TableDef *m_table;
    SqlDialect m_dialect;
    QStringList m_selectColumns;
    QStringList m_order;
    QStringList m_keyColumns;
    QList<int> m_keyPositions; // index of each key column in the select list
    QStringList m_identityColumns;
    QString m_rowAddress;
    BoundSql m_filter;
    QStringList m_rangeColumns;
    QVariantList m_rangeValues;
};
