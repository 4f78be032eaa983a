#pragma once

#include "data/table/LeadingRowsRead.h"
#include "data/table/TableQuery.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSqlDatabase>

#include <functional>

class BackgroundCount;
class RecordValues;
class Table;

// A grid's view of a table that reads only the pages the grid shows. Pages are read by key
// from a neighbouring page, from the end of the table, or (for a jump into the middle) by
// position; at most a fixed number of pages is kept, so memory does not grow with the table.
// The record being edited shows the table's values as typed; one being inserted is an extra
// last row.
// A counted model shows the first page, or the rows around a record the grid is placed on, at
// once: whatever the filter, the order or the record found, no count is waited for. The rows above
// and below those read are counted on a connection of its own in the background; when the count
// arrives they join above and below the rows read, so the rows shown keep their places among
// themselves and only their numbers grow. Inside a transaction of the table's connection it counts
// at once, as another connection would not see what the transaction wrote. An uncounted model never
// counts, which keeps a search over a large table answering at once; it reads from the first page
// on.
class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Rows { Counted, Uncounted };

    struct Column {
        QString field;
        QString title;
        QString picture; // number picture, empty for the field's natural text
    };

    TableModel(Table *table, const QList<Column> &columns, QObject *parent = nullptr,
               Rows rows = Rows::Counted);
    ~TableModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    const QList<Column> &columns() const { return m_columns; }
    // The grid row of the table's current record among the rows read (the extra last row while
    // inserting), -1 when it has none or it is not read.
    int currentRow() const;
    // The grid row of the table's current record, read with the rows around it when it is not
    // read yet (a found item, a located record); -1 when it has none. Never counts.
    int placeOnCurrent();
    // Moves the table to the record of a grid row.
    bool moveTableTo(int row);
    // Forgets every page, reads the first one and counts again; called when the table's content
    // changes.
    void reload();
    // The count has arrived (or the rows read were every row).
    bool isCounted() const { return m_counted; }

    // Any field of a grid row, shown as a column or not; invalid when the row is not read.
    QVariant rowValue(int row, const QString &field) const;
    // A detached model shows no rows and reads nothing, however the table changes, until it is
    // attached again.
    void setAttached(bool attached);
    bool isAttached() const { return m_attached; }

    static constexpr int kPageSize = 100;
    static constexpr int kMaxPages = 40;

private:
    using Row = QVector<QVariant>; // empty for a place above the table's first row
    using Page = QVector<Row>;
    // What the background count found: the rows above the first one read, and all rows.
    struct Counts {
        qint64 above = 0;
        qint64 total = 0;
    };

    // Page n holds the grid rows from pageStart(n) on. The rows counted above the ones read move
    // the start of every page alike, so no page is read again.
    qint64 pageStart(int number) const { return m_origin + qint64(number) * kPageSize; }
    int pageOf(qint64 row) const;
    // The row read at a grid row, its page read when it is not kept; null when there is none.
    const Row *rowAt(int row) const;
    // Forgets every page, reads the first one or those around the key, and counts again.
    void load(const QVariantList &around);
    const Page *page(int number) const;
    void keep(int number, const Page &rows) const;
    // The page after the last row shown, kept; its number of rows.
    int readNextPage();
    // The page around the key: up to half a page before it, the rest from it on; kept as the
    // first page. Its number of rows.
    int readAround(const QVariantList &key);
    // Keeps the rows read as the page after the last one; their number.
    int keepNext(const Page &rows);
    Page readPage(int number) const;
    Page readPageRows(int number, qint64 first, int wanted) const;
    Page readOrdered(const QVariantList &key, bool forward, int wanted) const;
    Page readRows(const BoundSql &statement, bool reversed) const;
    QVariantList keyOf(const Row &row) const;
    // The grid row of the table's key among the pages read; -1 when none holds it.
    int readRowOf(const QVariantList &key) const;
    bool holdsKey(const Row &row, const QVariantList &key) const;
    QString display(const QVariant &value, int column) const;
    void offerFirstRow();
    void startCount();
    BoundSql countStatement() const;
    Counts countsOf(const QList<qint64> &values) const;
    void takeCount(int request, const QList<qint64> &values);
    void joinAbove(qint64 rows);
    void joinBelow(qint64 total);

    Table *m_table;
    QList<Column> m_columns;
    QList<int> m_fieldPositions;
    QList<std::function<QVariant(const RecordValues &)>> m_calculations; // of calculated columns
    TableQuery m_query;
    Rows m_rows;
    qint64 m_rowCount = 0;  // before the count: the rows read so far
    bool m_complete = true; // the rows read reach the table's last row
    bool m_counted = false;
    qint64 m_origin = 0; // the grid row where page 0 starts
    // Of the first row read while the rows above it are not counted; page 0 is then kept, as
    // every other page is found from it.
    QVariantList m_firstKey;
    QVariantList m_placedOn; // the key the rows were last read around
    int m_countRequest = 0;
    BackgroundCount *m_counter = nullptr; // made on the first count that needs it
    QVariantList m_lastKey;               // of the last row read before the count
    bool m_attached = true;
    bool m_showsInsert = false;
    mutable bool m_readFailed = false; // the last page read
    mutable LeadingRowsRead m_leadingRows;

    mutable QHash<int, Page> m_pages;
    mutable QList<int> m_recentPages; // most recent last
};
