#pragma once

#include "data/table/TableQuery.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSqlDatabase>

#include <functional>
#include <optional>

class BackgroundCount;
class RecordValues;
class Table;

// A grid's view of a table that reads only the pages the grid shows. Pages are read by key
// from a neighbouring page, from the end of the table, or (for a jump into the middle) by
// position; at most a fixed number of pages is kept, so memory does not grow with the table.
// The record being edited shows the table's values as typed; one being inserted is an extra
// last row.
// A counted model counts its rows whenever the content changes, so the grid can jump to any
// place, but never waits for the count to show the first rows: it shows the first page at once,
// reads on as the view scrolls like an uncounted one, and learns the count from a connection of
// its own in the background; the rows beyond those read then join at the end, so nothing shown
// moves. Inside a transaction of the table's connection it counts at once, as another connection
// would not see what the transaction wrote. An uncounted model never counts, which keeps a
// search over a large table answering at once.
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
    // The grid row of the table's current record (the extra last row while inserting), -1 when
    // it has none.
    int currentRow() const;
    // Moves the table to the record of a grid row.
    bool moveTableTo(int row);
    // Forgets every page and counts again; called when the table's content changes.
    void reload();
    // The count has arrived (or the first page held every row).
    bool isCounted() const { return m_counted; }

signals:
    void countArrived();

public:
    // Any field of a grid row, shown as a column or not; invalid when the row is not read.
    QVariant rowValue(int row, const QString &field) const;
    // A detached model shows no rows and reads nothing, however the table changes, until it is
    // attached again.
    void setAttached(bool attached);
    bool isAttached() const { return m_attached; }

    static constexpr int kPageSize = 100;
    static constexpr int kMaxPages = 40;
    // How far along the order a page is sought before the engine's own plan is left to sort.
    static constexpr int kLeadingRows = 4000;

private:
    using Row = QVector<QVariant>;
    using Page = QVector<Row>;

    const Page *page(int number) const;
    void keep(int number, const Page &rows) const;
    // The page after the last row shown, kept; its number of rows.
    int readNextPage();
    Page readPage(int number) const;
    Page readOrdered(const QVariantList &key, bool forward) const;
    bool planSortsFilteredRows() const;
    Page readRows(const BoundSql &statement, bool reversed) const;
    QVariantList keyOf(const Row &row) const;
    // The grid row of the key among the pages read; -1 when none holds it.
    int readRowOf(const QVariantList &key) const;
    QString display(const QVariant &value, int column) const;
    void offerFirstRow();
    void startCount();
    void takeCount(int request, qint64 rows);
    void setCount(qint64 rows);

    Table *m_table;
    QList<Column> m_columns;
    QList<int> m_fieldPositions;
    QList<std::function<QVariant(const RecordValues &)>> m_calculations; // of calculated columns
    TableQuery m_query;
    Rows m_rows;
    qint64 m_rowCount = 0;  // of an uncounted model: the rows read so far
    bool m_complete = true; // an uncounted model has read up to the last row
    bool m_counted = false;
    int m_countRequest = 0;
    BackgroundCount *m_counter = nullptr; // made on the first count that needs it
    QVariantList m_lastKey;               // of the last row read by an uncounted model
    bool m_attached = true;
    bool m_showsInsert = false;
    mutable bool m_readFailed = false;       // the last page read
    mutable std::optional<bool> m_planSorts; // of the current query, asked once

    mutable QHash<int, Page> m_pages;
    mutable QList<int> m_recentPages; // most recent last
};
