#pragma once

#include "stock/StockWindowState.h"
#include "stock/variants/MatrixView.h"

#include <QDialog>

class QTableWidget;
class SqlRunner;

// The cells of an attribute-and-size item's matrix, each its attribute and size; a double click
// or Enter on a cell whose child exists picks it.
class TdlgPickCell : public QDialog {
    Q_OBJECT
public:
    TdlgPickCell(SqlRunner &sql, const QString &pluCode, QWidget *parent = nullptr);

    QTableWidget &cells() const { return *m_cells; }
    std::optional<MatrixCell> picked() const { return m_picked; }

private:
    void pick(int row, int column);

    QTableWidget *m_cells;
    MatrixView::Children m_children;
    std::optional<MatrixCell> m_picked;
};
