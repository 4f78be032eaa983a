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
    load({});
}

void TableModel::load(const QVariantList &around) {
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
    m_rowCount = 0;
    m_origin = 0;
    m_firstKey.clear();
    m_placedOn.clear();
    m_complete = true;
    m_counted = false;
    ++m_countRequest;
    m_showsInsert = m_table->state() == Table::State::Insert;
    const bool reads = m_attached && m_table->isOpen();
    if (reads) {
        m_complete = false;
        m_placedOn = around;
        m_rowCount = around.isEmpty() ? readNextPage() : readAround(around);
        if (around.isEmpty())
            offerFirstRow();
    }
    endResetModel();
    if (reads && m_rows == Rows::Counted)
        startCount();
}

// The table reads its first row by key from the page just read, rather than sorting again.
void TableModel::offerFirstRow() {
    if (m_readFailed)
        return;
    m_table->offerFirstRow(m_rowCount == 0 ? QVariantList() : keyOf(m_pages.value(0).first()));
}

int TableModel::readAround(const QVariantList &key) {
    constexpr int kBefore = kPageSize / 2;
    Page rows = readRows(m_query.selectBefore(key, kBefore), true);
    const bool fromTheTop = rows.size() < kBefore;
    rows += readRows(rows.isEmpty()
                         ? m_query.selectFirst(kPageSize)
                         : m_query.selectAfter(keyOf(rows.last()), kPageSize - int(rows.size())),
                     false);
    if (!fromTheTop && !rows.isEmpty())
        m_firstKey = keyOf(rows.first());
    return keepNext(rows);
}

// Pages stay whole: every page but the last is full, so the next one starts a new page number.
int TableModel::readNextPage() {
    return keepNext(readOrdered(m_rowCount == 0 ? QVariantList() : m_lastKey, true, kPageSize));
}

int TableModel::keepNext(const Page &rows) {
    m_complete = rows.size() < kPageSize;
    if (rows.isEmpty())
        return 0;
    m_lastKey = keyOf(rows.last());
    keep(pageOf(m_rowCount), rows);
    return int(rows.size());
}

// The count starts once the event loop is back, so a reload that another follows at once (a new
// order, then the record found in it) counts once.
void TableModel::startCount() {
    if (m_complete && m_firstKey.isEmpty()) { // every row is read
        m_counted = true;
        return;
    }
    if (ConnectionRecovery::engineInTransaction(m_table->database())) {
        takeCount(m_countRequest, BackgroundCount::countNow(m_table->database(), countStatement()));
        return;
    }
    if (!m_counter) {
        m_counter = new BackgroundCount(m_table->database(), this);
        connect(m_counter, &BackgroundCount::counted, this, &TableModel::takeCount);
    }
    QMetaObject::invokeMethod(
        this,
        [this, request = m_countRequest] {
            if (request == m_countRequest)
                m_counter->count(request, countStatement());
        },
        Qt::QueuedConnection);
}

BoundSql TableModel::countStatement() const {
    return m_firstKey.isEmpty() ? m_query.count() : m_query.countBeforeAndAll(m_firstKey);
}

TableModel::Counts TableModel::countsOf(const QList<qint64> &values) const {
    if (values.isEmpty())
        return {0, m_rowCount};
    return m_firstKey.isEmpty() ? Counts{0, values.first()} : Counts{values.first(), values.last()};
}

void TableModel::takeCount(int request, const QList<qint64> &values) {
    if (request != m_countRequest || m_counted)
        return;
    // A counting connection that could not be opened leaves the count to the table's own.
    const Counts counts =
        countsOf(values.isEmpty() ? BackgroundCount::countNow(m_table->database(), countStatement())
                                  : values);
    m_counted = m_complete = true;
    m_firstKey.clear();
    joinAbove(counts.above);
    joinBelow(counts.total);
}

// The rows above the first one read join at the top; the grid keeps showing the rows it showed.
void TableModel::joinAbove(qint64 rows) {
    rows = qMin<qint64>(rows, std::numeric_limits<int>::max() - m_rowCount);
    if (rows <= 0)
        return;
    beginInsertRows({}, 0, int(rows - 1));
    m_origin += rows;
    m_rowCount += rows;
    endInsertRows();
}

// The rows beyond those read join at the end, below what the grid shows. Rows that others
// removed since the first page was read stay until the next reload.
void TableModel::joinBelow(qint64 total) {
    total = qMin<qint64>(total, std::numeric_limits<int>::max());
    if (total <= m_rowCount)
        return;
    beginInsertRows({}, int(m_rowCount), int(total - 1));
    m_rowCount = total;
    endInsertRows();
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

void TableModel::setAttached(bool attached) {
    if (attached == m_attached)
        return;
    m_attached = attached;
    reload();
}

QVariant TableModel::rowValue(int row, const QString &field) const {
    const int position = int(m_query.selectColumns().indexOf(field.toUpper()));
    const Row *values = position >= 0 ? rowAt(row) : nullptr;
    return values ? values->value(position) : QVariant();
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
        const Row *row = rowAt(index.row());
        if (!row)
            return {};
        value = row->value(m_fieldPositions.at(index.column()));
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

// The rows after the key (from the first row without one), or before it, in the order.
TableModel::Page TableModel::readOrdered(const QVariantList &key, bool forward, int wanted) const {
    if (m_leadingRows.pays(m_table->database(), m_query)) {
        Page rows = readRows(
            m_query.selectAmongLeading(key, forward, wanted, LeadingRowsRead::kLeadingRows),
            !forward);
        if (rows.size() == wanted)
            return rows;
    }
    return readRows(LeadingRowsRead::inOrder(m_query, key, forward, wanted), !forward);
}

// A page may begin above the table's first row: it then holds empty rows there.
TableModel::Page TableModel::readPage(int number) const {
    const qint64 start = pageStart(number);
    const qint64 first = qMax<qint64>(start, 0);
    const int wanted = int(qMin<qint64>(start + kPageSize, m_rowCount) - first);
    Page rows = readPageRows(number, first, wanted);
    rows.insert(0, first - start, Row());
    return rows;
}

TableModel::Page TableModel::readPageRows(int number, qint64 first, int wanted) const {
    const auto before = m_pages.constFind(number - 1);
    if (before != m_pages.constEnd() && before->size() == kPageSize)
        return readOrdered(keyOf(before->last()), true, wanted);
    const auto after = m_pages.constFind(number + 1);
    if (after != m_pages.constEnd() && !after->isEmpty())
        return readOrdered(keyOf(after->first()), false, wanted);
    // Before the rows above page 0 are counted, a page's place is known only from page 0 (full,
    // as others follow it).
    if (!m_firstKey.isEmpty()) {
        const Page &firstPage = *m_pages.constFind(0);
        return readRows(m_query.selectAfter(keyOf(firstPage.last()), wanted, first - kPageSize),
                        false);
    }
    // Near the end, reading backwards from the last row is as quick as from the first; only a
    // counted model knows where the end is.
    const qint64 fromEnd = m_rowCount - first;
    if (m_counted && fromEnd <= 4 * kPageSize) {
        Page rows = readRows(m_query.selectLast(int(fromEnd)), true);
        rows.resize(qMin<qsizetype>(rows.size(), wanted));
        return rows;
    }
    return readRows(m_query.selectAt(first, wanted), false);
}

int TableModel::pageOf(qint64 row) const {
    const qint64 fromOrigin = row - m_origin;
    return int(fromOrigin >= 0 ? fromOrigin / kPageSize
                               : -((-fromOrigin + kPageSize - 1) / kPageSize));
}

const TableModel::Page *TableModel::page(int number) const {
    const qint64 start = pageStart(number);
    if (start >= m_rowCount || start + kPageSize <= 0)
        return nullptr;
    if (m_pages.contains(number)) {
        m_recentPages.removeOne(number);
        m_recentPages.append(number);
    } else {
        keep(number, readPage(number));
    }
    return &m_pages[number];
}

const TableModel::Row *TableModel::rowAt(int row) const {
    const int number = pageOf(row);
    const Page *rows = row >= 0 ? page(number) : nullptr;
    const qint64 offset = row - pageStart(number);
    if (!rows || offset >= rows->size() || rows->at(offset).isEmpty())
        return nullptr;
    return &rows->at(offset);
}

void TableModel::keep(int number, const Page &rows) const {
    if (m_recentPages.size() >= kMaxPages) {
        // Page 0 stays while the other pages are found from it.
        const bool keepFirst = !m_firstKey.isEmpty() && m_recentPages.first() == 0;
        m_pages.remove(m_recentPages.takeAt(keepFirst ? 1 : 0));
    }
    m_pages.insert(number, rows);
    m_recentPages.append(number);
}

int TableModel::currentRow() const {
    if (!m_attached)
        return -1;
    if (m_showsInsert)
        return int(qMin<qint64>(m_rowCount, std::numeric_limits<int>::max()));
    const QVariantList key = m_table->key();
    return key.isEmpty() ? -1 : readRowOf(key);
}

// Rows around a record are read once: one they do not hold (another workstation removed it
// meanwhile) is not looked for again.
int TableModel::placeOnCurrent() {
    const int row = currentRow();
    const QVariantList key = m_table->key();
    if (row >= 0 || m_rows == Rows::Uncounted || !m_attached || key.isEmpty() || key == m_placedOn)
        return row;
    load(key);
    return currentRow();
}

int TableModel::readRowOf(const QVariantList &key) const {
    for (auto page = m_pages.cbegin(); page != m_pages.cend(); ++page) {
        for (int offset = 0; offset < page->size(); ++offset) {
            if (holdsKey(page->at(offset), key))
                return int(pageStart(page.key()) + offset);
        }
    }
    return -1;
}

// The table holds its values converted (times as times, empty values as none); a row read for
// the grid holds them as the engine gave them.
bool TableModel::holdsKey(const Row &row, const QVariantList &key) const {
    if (row.isEmpty())
        return false;
    for (int i = 0; i < key.size(); ++i) {
        QVariant value = row.value(m_query.keyPosition(i));
        const QVariant &held = key.at(i);
        if (value.isNull() || held.isNull()) {
            if (value.isNull() != held.isNull())
                return false;
        } else if ((value.metaType() != held.metaType() && !value.convert(held.metaType())) ||
                   value != held) {
            return false;
        }
    }
    return true;
}

bool TableModel::moveTableTo(int row) {
    if (row == currentRow() && m_table->isEditing())
        return true;
    const Row *values = rowAt(row);
    return values && m_table->gotoKey(keyOf(*values));
}
