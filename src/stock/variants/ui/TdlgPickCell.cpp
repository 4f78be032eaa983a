/*
 * Shows an attribute-and-size item's matrix read-only and records which existing child cell is
 * picked. The layout comes from the item's first MAS_STOCK_CS row, and the cell texts come from
 * MatrixView::build over the children read for the PLU. Cells without a child are disabled and
 * ignored by pick. picked() holds a 1-based row and column once a cell is picked, and stays empty
 * otherwise.
 */
#include "stock/variants/ui/TdlgPickCell.h"

#include "columns/MAS_STOCK_CS.h"
#include "core/Progress.h"
#include "data/SqlRunner.h"

#include <QTableWidget>
#include <QVBoxLayout>

TdlgPickCell::TdlgPickCell(SqlRunner &sql, const QString &pluCode, QWidget *parent)
    : QDialog(parent), m_cells(new QTableWidget(this)) {
    setWindowTitle(QStringLiteral("Attribute & Size"));
    const SqlRow memos = sql.firstRow(
        QStringLiteral("SELECT M_ROW, M_COLOR_CODE, M_COLUMN, M_SIZE_CODE FROM MAS_STOCK_CS "
                       "WHERE M_PLUCODE = ?"),
        {pluCode});
    const MatrixLayout layout =
        MatrixLayout::fromMemos(memos.value(0).toString(), memos.value(1).toString(),
                                memos.value(2).toString(), memos.value(3).toString());
    // A failed read gives no children, so every cell is disabled.
    m_children = MatrixView::readChildren(sql, pluCode).value_or(MatrixView::Children());
    NullProgress progress;
    const QList<QStringList> texts = MatrixView::build(0, layout, m_children, {}, progress);
    m_cells->setRowCount(layout.rows());
    m_cells->setColumnCount(layout.columns());
    m_cells->setHorizontalHeaderLabels(layout.sizes);
    m_cells->setVerticalHeaderLabels(layout.attributes);
    m_cells->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < layout.rows(); ++row) {
        for (int column = 0; column < layout.columns(); ++column) {
            auto *item = new QTableWidgetItem(texts.at(row).at(column));
            // Children are keyed from 1 while the table counts from 0, hence the +1 in each
            // direction.
            if (!m_children.contains({row + 1, column + 1}))
                item->setFlags(Qt::NoItemFlags);
            m_cells->setItem(row, column, item);
        }
    }
    connect(m_cells, &QTableWidget::cellDoubleClicked, this, &TdlgPickCell::pick);
    // activated brings keyboard activation, such as Enter, to the same pick.
    connect(m_cells, &QTableWidget::activated, this,
            [this](const QModelIndex &index) { pick(index.row(), index.column()); });
    auto *layoutBox = new QVBoxLayout(this);
    layoutBox->addWidget(m_cells);
    resize(640, 400);
}

void TdlgPickCell::pick(int row, int column) {
    if (!m_children.contains({row + 1, column + 1}))
        return;
    m_picked = MatrixCell{row + 1, column + 1};
    accept();
}
