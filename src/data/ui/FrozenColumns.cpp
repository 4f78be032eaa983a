/*
 * Keeps the leftmost columns of a table view in place while it scrolls sideways, by laying a
 * second, frameless view over the grid's left edge. The overlay shares the grid's model and
 * selection model, and mirrors its column order, widths, sort indicator, delegates and row height.
 * It scrolls vertically in step with the grid. Clicks on its titles and double clicks on its cells
 * are passed on as the grid's own. setCount picks how many visual columns stay fixed, and zero
 * hides the overlay.
 */
#include "data/ui/FrozenColumns.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

FrozenColumns::FrozenColumns(QTableView &grid)
    : QObject(&grid), m_grid(grid), m_frozen(new QTableView(&grid)) {
    m_frozen->setModel(grid.model());
    m_frozen->setSelectionModel(grid.selectionModel());
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->verticalHeader()->hide();
    // Widths come only from the grid's header, so the overlay's sections cannot be resized by
    // themselves.
    m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozen->horizontalHeader()->setHighlightSections(false);
    m_frozen->horizontalHeader()->setDefaultAlignment(grid.horizontalHeader()->defaultAlignment());
    m_frozen->horizontalHeader()->setSortIndicatorShown(true);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->hide();

    QHeaderView *gridHeader = grid.horizontalHeader();
    QHeaderView *frozenHeader = m_frozen->horizontalHeader();
    // Titles, clicks and rows behave as the grid's own.
    connect(frozenHeader, &QHeaderView::sectionClicked, gridHeader, &QHeaderView::sectionClicked);
    connect(gridHeader, &QHeaderView::sortIndicatorChanged, frozenHeader,
            &QHeaderView::setSortIndicator);
    connect(m_frozen, &QTableView::doubleClicked, &grid, &QTableView::doubleClicked);
    // Scrolling either view moves the other, keeping rows aligned. setValue emits valueChanged
    // only when the value differs, so the pair does not loop.
    connect(m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, grid.verticalScrollBar(),
            &QScrollBar::setValue);
    connect(grid.verticalScrollBar(), &QScrollBar::valueChanged, m_frozen->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(gridHeader, &QHeaderView::sectionResized, this, [this](int logical, int, int width) {
        m_frozen->setColumnWidth(logical, width);
        placeOverGrid();
    });
    // Moving a column or resetting the model can change which columns are leftmost, so the overlay
    // is rebuilt.
    connect(gridHeader, &QHeaderView::sectionMoved, this, &FrozenColumns::showColumns);
    connect(grid.model(), &QAbstractItemModel::modelReset, this, &FrozenColumns::showColumns);
    // A resize of the viewport changes the height the overlay must cover.
    grid.viewport()->installEventFilter(this);
}

void FrozenColumns::setCount(int count) {
    // Example: 5 on a model of 3 columns gives 3, and -1 gives 0.
    m_count = qBound(0, count, m_grid.model()->columnCount());
    showColumns();
}

bool FrozenColumns::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Resize)
        placeOverGrid();
    // The event is only observed, never consumed.
    return QObject::eventFilter(watched, event);
}

void FrozenColumns::showColumns() {
    m_frozen->setVisible(m_count > 0);
    if (m_count == 0)
        return;
    // Copied on every rebuild, so changes made to the grid's delegates or settings since the last
    // rebuild show in the overlay too.
    m_frozen->setItemDelegate(m_grid.itemDelegate());
    for (int column = 0; column < m_grid.model()->columnCount(); ++column)
        m_frozen->setItemDelegateForColumn(column, m_grid.itemDelegateForColumn(column));
    m_frozen->setAlternatingRowColors(m_grid.alternatingRowColors());
    m_frozen->setSelectionBehavior(m_grid.selectionBehavior());
    m_frozen->setEditTriggers(m_grid.editTriggers());
    m_frozen->setWordWrap(m_grid.wordWrap());
    m_frozen->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // With the same fixed row height, the overlay's rows line up with the grid's.
    m_frozen->verticalHeader()->setDefaultSectionSize(
        m_grid.verticalHeader()->defaultSectionSize());
    const QHeaderView *gridHeader = m_grid.horizontalHeader();
    QHeaderView *frozenHeader = m_frozen->horizontalHeader();
    // Example: with the grid's visual order being logical 2, 0, 1 and a count of 1, the overlay
    // shows only logical column 2, at visual position 0.
    for (int visual = 0; visual < gridHeader->count(); ++visual) {
        const int logical = gridHeader->logicalIndex(visual);
        frozenHeader->moveSection(frozenHeader->visualIndex(logical), visual);
        m_frozen->setColumnHidden(logical,
                                  visual >= m_count || gridHeader->isSectionHidden(logical));
        m_frozen->setColumnWidth(logical, gridHeader->sectionSize(logical));
    }
    frozenHeader->setSortIndicator(gridHeader->sortIndicatorSection(),
                                   gridHeader->sortIndicatorOrder());
    m_frozen->verticalScrollBar()->setValue(m_grid.verticalScrollBar()->value());
    placeOverGrid();
    // Raised above the grid's viewport and headers, which would otherwise paint over it.
    m_frozen->raise();
}

void FrozenColumns::placeOverGrid() {
    if (m_count == 0)
        return;
    const QHeaderView *gridHeader = m_grid.horizontalHeader();
    int width = 0;
    // A hidden section within the first m_count still counts toward m_count but adds no width.
    for (int visual = 0; visual < m_count && visual < gridHeader->count(); ++visual) {
        const int logical = gridHeader->logicalIndex(visual);
        if (!gridHeader->isSectionHidden(logical))
            width += gridHeader->sectionSize(logical);
    }
    const int frame = m_grid.frameWidth();
    // Starts past the frame and the row header, and is tall enough to cover both the header row
    // and the viewport, so its titles sit exactly over the grid's.
    m_frozen->setGeometry(frame + m_grid.verticalHeader()->width(), frame, width,
                          m_grid.viewport()->height() + gridHeader->height());
}
