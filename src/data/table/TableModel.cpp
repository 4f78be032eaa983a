#include "data/table/TableModel.h"

#include "core/DateTimeFormat.h"
#include "core/NumberFormat.h"
#include "data/ConnectionRecovery.h"
#include "data/table/BackgroundCount.h"
#include "data/table/Table.h"

#include <QSqlQuery>

namespace {

// A row of a page, for a calculated column computed on a row that is not the current one.
class PageRowValues : public RecordValues {
public:
    PageRowValues(const QStringList &columns, const QVector<QVariant> &row)
        : m_columns(columns), m_row(row) {}
    QVariant value(const QString &field) const override {
        return m_row.value(int(m_columns.indexOf(field.toUpper())));
    }

private:
    const QStringList &m_columns;
    const QVector<QVariant> &m_row;
};

} // namespace

TableModel::TableModel(Table *table, const QList<Column> &columns, QObject *parent, Rows rows)
    : QAbstractTableModel(parent), m_table(table), m_columns(columns),
      m_query(table->query().withoutBlobs()), m_rows(rows) {
    connect(table, &Table::contentChanged, this, &TableModel::reload);
    // A record being inserted shows as an extra last row until it is posted or cancelled.
    connect(table, &Table::stateChanged, this, [this](Table::State state) {
        if ((state == Table::State::Insert) != m_showsInsert)
            reload();
        else if (const int row = currentRow(); row >= 0) // a cancelled edit shows as stored
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    // What the user types shows in the grid before it is posted. Only the field's own cells
    // change, so a cell still being typed into elsewhere in the row keeps its text.
    connect(table, &Table::fieldValueChanged, this, [this](const QString &field) {
        const int row = currentRow();
        if (row < 0 || !m_table->isEditing())
            return;
        for (int column = 0; column < m_columns.size(); ++column) {
            // A calculated column may follow any field.
            if (m_columns.at(column).field.compare(field, Qt::CaseInsensitive) == 0 ||
                m_fieldPositions.at(column) >= m_query.selectColumns().size())
                emit dataChanged(index(row, column), index(row, column));
        }
    });
    reload();
}

TableModel::~TableModel() = default;

void TableModel::reload() {
    beginResetModel();
    m_query = m_table->query().withoutBlobs();
    m_fieldPositions.clear();
    m_calculations.clear();
    const QStringList &selected = m_query.selectColumns();
    for (const Column &column : m_columns) {
        int position = int(selected.indexOf(column.field.toUpper()));
        // A calculated column is computed once as its page is read, kept after the row's own
        // values: painting never runs it again.
        if (position < 0) {
            if (const Table::Calculation *calculation = m_table->calculation(column.field)) {
                position = int(selected.size() + m_calculations.size());
                m_calculations.append(*calculation);
            }
        }
        m_fieldPositions.append(position);
    }
    m_pages.clear();
    m_recentPages.clear();
    m_planSorts.reset();
    m_rowCount = 0;
    m_complete = true;
    m_counted = false;
    ++m_countRequest;
    if (m_attached && m_table->isOpen()) {
        m_complete = false;
        m_rowCount = readNextPage();
        offerFirstRow();
        if (m_rows == Rows::Counted)
            startCount();
    }
    m_showsInsert = m_table->state() == Table::State::Insert;
    endResetModel();
}

// The table reads its first row by key from the page just read, rather than sorting again.
void TableModel::offerFirstRow() {
    if (m_readFailed)
        return;
    m_table->offerFirstRow(m_rowCount == 0 ? QVariantList() : keyOf(m_pages.value(0).first()));
}

void TableModel::startCount() {
    if (m_complete) { // the first page held every row
        m_counted = true;
        return;
    }
    QSqlDatabase db = m_table->database();
    if (ConnectionRecovery::engineInTransaction(db)) {
        m_rowCount = m_table->recordCount();
        m_complete = m_counted = true;
        return;
    }
    if (!m_counter) {
        m_counter = new BackgroundCount(db, this);
        connect(m_counter, &BackgroundCount::counted, this, &TableModel::takeCount);
    }
    m_counter->count(m_countRequest, m_query.count());
}

void TableModel::takeCount(int request, qint64 rows) {
    if (request != m_countRequest || m_counted)
        return;
    // A counting connection that could not be opened leaves the count to the table's own.
    setCount(rows < 0 ? m_table->recordCount() : rows);
}

// The rows beyond those read join at the end, below what the grid shows. Rows that others
// removed since the first page was read stay until the next reload.
void TableModel::setCount(qint64 rows) {
    m_counted = m_complete = true;
    if (rows > m_rowCount) {
        beginInsertRows({}, int(m_rowCount),
                        int(qMin<qint64>(rows, std::numeric_limits<int>::max()) - 1));
        m_rowCount = rows;
        endInsertRows();
    }
    emit countArrived();
}

bool TableModel::canFetchMore(const QModelIndex &parent) const {
    return !parent.isValid() && !m_complete;
}

void TableModel::fetchMore(const QModelIndex &parent) {
    if (!canFetchMore(parent))
        return;
    const int added = readNextPage();
    if (added == 0)
        return;
    beginInsertRows({}, int(m_rowCount), int(m_rowCount) + added - 1);
    m_rowCount += added;
    endInsertRows();
}

// Pages stay whole: every page but the last is full, so the next one starts a new page number.
int TableModel::readNextPage() {
    const Page rows = readOrdered(m_rowCount == 0 ? QVariantList() : m_lastKey, true);
    m_complete = rows.size() < kPageSize;
    if (rows.isEmpty())
        return 0;
    m_lastKey = keyOf(rows.last());
    keep(int(m_rowCount / kPageSize), rows);
    return int(rows.size());
}

void TableModel::setAttached(bool attached) {
    if (attached == m_attached)
        return;
    m_attached = attached;
    reload();
}

QVariant TableModel::rowValue(int row, const QString &field) const {
    const int position = int(m_query.selectColumns().indexOf(field.toUpper()));
    const Page *rows = row >= 0 && position >= 0 ? page(row / kPageSize) : nullptr;
    if (!rows || row % kPageSize >= rows->size())
        return {};
    return rows->at(row % kPageSize).value(position);
}

int TableModel::rowCount(const QModelIndex &parent) const {
    if (parent.isValid())
        return 0;
    return int(qMin<qint64>(m_rowCount + (m_showsInsert ? 1 : 0), std::numeric_limits<int>::max()));
}

int TableModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant TableModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    QVariant value;
    if (m_table->isEditing() && index.row() == currentRow()) {
        value = m_table->value(m_columns.at(index.column()).field);
    } else {
        const Page *rows = page(index.row() / kPageSize);
        const int offset = index.row() % kPageSize;
        if (!rows || offset >= rows->size())
            return {};
        value = rows->at(offset).value(m_fieldPositions.at(index.column()));
    }
    return role == Qt::EditRole ? value : display(value, index.column());
}

QString TableModel::display(const QVariant &value, int column) const {
    if (value.isNull())
        return {};
    const QString &picture = m_columns.at(column).picture;
    if (!picture.isEmpty())
        return formatNumber(value.toDouble(), picture);
    // SQLite hands date-times back as their stored text.
    const ColumnDef *definition = m_table->definition().column(m_columns.at(column).field);
    if (value.typeId() == QMetaType::QDateTime ||
        (definition && definition->type == ColumnType::DateTime)) {
        const QDateTime dateTime = value.toDateTime();
        return dateTime.time() == QTime(0, 0) ? formatDate(dateTime.date())
                                              : formatDateTimeText(dateTime);
    }
    return value.toString();
}

QVariantList TableModel::keyOf(const Row &row) const {
    QVariantList key;
    for (int i = 0; i < m_query.keyColumns().size(); ++i)
        key.append(row.value(m_query.keyPosition(i)));
    return key;
}

TableModel::Page TableModel::readRows(const BoundSql &statement, bool reversed) const {
    Page rows;
    const int width = int(m_query.selectColumns().size());
    // A page that cannot be read shows empty; the table's own reads report the engine's error.
    m_readFailed =
        !SqlRunner(m_table->database())
             .forEachRow(statement.text, statement.values, [&rows, width](const QSqlQuery &query) {
                 Row row(width);
                 for (int i = 0; i < width; ++i)
                     row[i] = query.value(i);
                 rows.append(row);
             });
    for (Row &row : rows) {
        const PageRowValues values(m_query.selectColumns(), row);
        QVariantList calculated;
        for (const Table::Calculation &calculation : m_calculations)
            calculated.append(calculation(values));
        row.append(calculated);
    }
    if (reversed)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

// The page after the key (from the first row without one), or before it, in the order.
TableModel::Page TableModel::readOrdered(const QVariantList &key, bool forward) const {
    if (planSortsFilteredRows()) {
        Page rows =
            readRows(m_query.selectAmongLeading(key, forward, kPageSize, kLeadingRows), !forward);
        if (rows.size() == kPageSize)
            return rows;
    }
    if (forward)
        return readRows(key.isEmpty() ? m_query.selectFirst(kPageSize)
                                      : m_query.selectAfter(key, kPageSize),
                        false);
    return readRows(m_query.selectBefore(key, kPageSize), true);
}

// SQLite's planner may read a filter through the filter's own index and sort every row it
// finds (tens of thousands for a brand) where walking the order's index would stop after a
// page. When its plan sorts, a page is first sought among the order's next rows only.
bool TableModel::planSortsFilteredRows() const {
    if (!m_planSorts) {
        m_planSorts = false;
        if (m_query.dialect() == SqlDialect::Sqlite) {
            const BoundSql read = m_query.selectFirst(kPageSize);
            SqlRunner(m_table->database())
                .forEachRow(QStringLiteral("EXPLAIN QUERY PLAN ") + read.text, read.values,
                            [this](const QSqlQuery &step) {
                                if (step.value(3).toString() ==
                                    QLatin1String("USE TEMP B-TREE FOR ORDER BY"))
                                    m_planSorts = true;
                            });
        }
    }
    return *m_planSorts;
}

TableModel::Page TableModel::readPage(int number) const {
    const qint64 start = qint64(number) * kPageSize;
    const auto before = m_pages.constFind(number - 1);
    if (before != m_pages.constEnd() && before->size() == kPageSize)
        return readOrdered(keyOf(before->last()), true);
    const auto after = m_pages.constFind(number + 1);
    if (after != m_pages.constEnd() && !after->isEmpty())
        return readOrdered(keyOf(after->first()), false);
    // Near the end, reading backwards from the last row is as quick as from the first; only a
    // counted model knows where the end is.
    const qint64 fromEnd = m_rowCount - start;
    if (m_counted && fromEnd <= 4 * kPageSize) {
        Page rows = readRows(m_query.selectLast(int(fromEnd)), true);
        rows.resize(qMin<qsizetype>(rows.size(), kPageSize));
        return rows;
    }
    return readRows(m_query.selectAt(start, kPageSize), false);
}

const TableModel::Page *TableModel::page(int number) const {
    if (number < 0 || qint64(number) * kPageSize >= m_rowCount)
        return nullptr;
    if (m_pages.contains(number)) {
        m_recentPages.removeOne(number);
        m_recentPages.append(number);
    } else {
        keep(number, readPage(number));
    }
    return &m_pages[number];
}

void TableModel::keep(int number, const Page &rows) const {
    if (m_recentPages.size() >= kMaxPages)
        m_pages.remove(m_recentPages.takeFirst());
    m_pages.insert(number, rows);
    m_recentPages.append(number);
}

// A row the grid has read, or one at either end of the table, is found without counting: only
// a jump into the middle counts the rows before it, once the rows are counted.
int TableModel::currentRow() const {
    if (!m_attached)
        return -1;
    if (m_showsInsert)
        return int(qMin<qint64>(m_rowCount, std::numeric_limits<int>::max()));
    const QVariantList key = m_table->key();
    if (key.isEmpty())
        return -1;
    int row = readRowOf(key);
    if (row < 0 && !m_counted)
        return -1; // placed once the count arrives
    if (row < 0 && m_rows == Rows::Counted && m_rowCount > 0) {
        page(0);
        page(int((m_rowCount - 1) / kPageSize));
        row = readRowOf(key);
    }
    if (row >= 0)
        return row;
    const qint64 index = m_table->currentIndex();
    return index < 0 || index >= m_rowCount ? -1 : int(index);
}

int TableModel::readRowOf(const QVariantList &key) const {
    for (auto page = m_pages.cbegin(); page != m_pages.cend(); ++page) {
        for (int offset = 0; offset < page->size(); ++offset) {
            if (keyOf(page->at(offset)) == key)
                return page.key() * kPageSize + offset;
        }
    }
    return -1;
}

bool TableModel::moveTableTo(int row) {
    if (row == currentRow() && m_table->isEditing())
        return true;
    const Page *rows = page(row / kPageSize);
    if (!rows || row % kPageSize >= rows->size())
        return false;
    return m_table->gotoKey(keyOf(rows->at(row % kPageSize)));
}
