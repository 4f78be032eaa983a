#include "data/ui/BrowseGrid.h"

#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "data/ui/FrozenColumns.h"
#include "data/ui/GridDelegate.h"
#include "data/ui/GridModel.h"

#include <QHeaderView>
#include <QScrollBar>

namespace {

QList<TableModel::Column> modelColumns(const QList<GridColumn> &columns) {
    QList<TableModel::Column> result;
    for (const GridColumn &column : columns)
        result.append({column.field, column.title, column.picture});
    return result;
}

} // namespace

BrowseGrid::BrowseGrid(Table &table, const QList<GridColumn> &columns,
                       const QStringList &sortableColumns, QWidget *parent)
    : QTableView(parent), m_table(table), m_columns(columns),
      m_tableModel(new TableModel(&table, modelColumns(columns), this)),
      m_gridModel(new GridModel(columns, sortableColumns, this)) {
    m_gridModel->setSourceModel(m_tableModel);
    setModel(m_gridModel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setWordWrap(false);
    // A million rows: every row the same height, never measured one by one.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Widths are given in characters: a digit's width for dates (all digits), the font's average
    // for the rest. A title is never cut short, nor by the sort marker of a column the grid sorts
    // by.
    const int characterWidth = fontMetrics().averageCharWidth();
    const int digitWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const QFontMetrics titleMetrics(horizontalHeader()->font());
    for (int i = 0; i < columns.size(); ++i) {
        const GridColumn &column = columns.at(i);
        const ColumnDef *stored = table.definition().column(column.field.toUpper());
        const bool digits = stored && stored->type == ColumnType::DateTime;
        const int titleRoom = sortableColumns.contains(column.field) ? 24 : 8;
        setColumnWidth(i, qMax(column.width * (digits ? digitWidth : characterWidth),
                               titleMetrics.horizontalAdvance(column.title) + titleRoom) +
                              8);
    }

    // A title given while the grid shows is not cut either.
    connect(m_gridModel, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation, int first, int last) {
                const QFontMetrics metrics(horizontalHeader()->font());
                for (int section = first; orientation == Qt::Horizontal && section <= last;
                     ++section) {
                    const QString title = model()->headerData(section, Qt::Horizontal).toString();
                    setColumnWidth(
                        section, qMax(columnWidth(section), metrics.horizontalAdvance(title) + 16));
                }
            });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section >= 0 && section < m_columns.size() && isAttached())
            emit sortRequested(m_columns.at(section).field);
        markOrder(); // the header moved its marker on its own; put it back on the order
    });
    connect(this, &QTableView::doubleClicked, this, [this] { emit rowDoubleClicked(); });
    connect(&table, &Table::currentChanged, this, &BrowseGrid::followTable);
    connect(m_gridModel, &QAbstractItemModel::modelReset, this, [this] {
        markOrder();
        followTable();
    });
    connect(m_gridModel, &QAbstractItemModel::rowsInserted, this, &BrowseGrid::keepRowsShown);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &BrowseGrid::followGrid);
    markOrder();
    followTable();
}

void BrowseGrid::setAttached(bool attached) {
    m_tableModel->setAttached(attached);
}

bool BrowseGrid::isAttached() const {
    return m_tableModel->isAttached();
}

void BrowseGrid::editInPlace() {
    m_gridModel->editInPlace(&m_table);
    setItemDelegate(new GridDelegate(*m_gridModel, m_table, this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    connect(m_gridModel, &GridModel::valueRefused, this, &BrowseGrid::valueRefused);
    connect(&m_table, &Table::aboutToPost, this, &BrowseGrid::commitOpenEditor);
}

void BrowseGrid::setFrozenColumnCount(int count) {
    if (!m_frozenColumns)
        m_frozenColumns = new FrozenColumns(*this);
    m_frozenColumns->setCount(count);
}

int BrowseGrid::frozenColumnCount() const {
    return m_frozenColumns ? m_frozenColumns->count() : 0;
}

// A post from the navigator while a cell is still being typed into takes what was typed; a
// value the table refuses stops the post with the cell still open.
void BrowseGrid::commitOpenEditor(bool *refused) {
    // The grid's open editor, whether or not it holds the focus.
    QWidget *editor = indexWidget(currentIndex());
    if (!editor)
        return;
    bool rejected = false;
    const QMetaObject::Connection watch =
        connect(m_gridModel, &GridModel::valueRefused, this, [&rejected] { rejected = true; });
    commitData(editor);
    disconnect(watch);
    if (rejected)
        *refused = true;
    else
        closeEditor(editor, QAbstractItemDelegate::NoHint);
}

int BrowseGrid::sortMarkerColumn() const {
    const QStringList order = m_table.order();
    if (order.isEmpty())
        return -1;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).field.compare(order.first(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void BrowseGrid::markOrder() {
    horizontalHeader()->setSortIndicator(sortMarkerColumn(), Qt::AscendingOrder);
}

void BrowseGrid::followTable() {
    // On a page the window does not show (the record's edit page is up), the grid finds its row
    // once it shows again: placing it may mean counting the rows before the current one.
    if (window()->isVisible() && !isVisible()) {
        m_followWhenShown = true;
        return;
    }
    m_followWhenShown = false;
    // Reading the rows around a record not read yet resets the model, which follows again.
    const int row = m_tableModel->placeOnCurrent();
    m_following = true;
    if (row < 0) {
        selectionModel()->clear();
    } else {
        const QModelIndex index = m_gridModel->index(row, qMax(currentIndex().column(), 0));
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
        scrollTo(index);
    }
    m_following = false;
}

// Rows that join above the rows shown (the count of those above a placed record) push them
// down: the view moves down as far, so the rows shown stay where they are and only the scroll
// bar's thumb moves.
void BrowseGrid::keepRowsShown(const QModelIndex &parent, int first, int last) {
    const int top = rowAt(0);
    if (parent.isValid() || top < 0 || first > top)
        return;
    updateGeometries(); // the scroll bar's range takes the new rows
    const int rows = last - first + 1;
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(bar->value() + (verticalScrollMode() == ScrollPerItem
                                      ? rows
                                      : rows * verticalHeader()->defaultSectionSize()));
}

void BrowseGrid::showEvent(QShowEvent *event) {
    QTableView::showEvent(event);
    if (m_followWhenShown)
        followTable();
}

void BrowseGrid::followGrid(const QModelIndex &current) {
    if (m_following || !current.isValid())
        return;
    if (!m_tableModel->moveTableTo(current.row()))
        followTable(); // the table could not leave its record: show where it still is
}

QSize BrowseGrid::sizeHint() const {
    constexpr int widest = 1280;
    const int columns =
        horizontalHeader()->length() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    return {qMin(qMax(columns, QTableView::sizeHint().width()), widest),
            qMax(QTableView::sizeHint().height(), minimumSizeHint().height())};
}

QSize BrowseGrid::minimumSizeHint() const {
    constexpr int rowsShown = 3;
    const int frame = 2 * frameWidth();
    const int height = horizontalHeader()->sizeHint().height() +
                       rowsShown * verticalHeader()->defaultSectionSize() +
                       horizontalScrollBar()->sizeHint().height() + frame;
    return {QTableView::minimumSizeHint().width(), height};
}
