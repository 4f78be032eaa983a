#pragma once

#include <QObject>

class QTableView;

// The first columns of a grid kept in view while the rest scroll sideways: a second view over the
// same model and selection laid over the grid's left edge, scrolling with it row for row.
class FrozenColumns : public QObject {
    Q_OBJECT
public:
    explicit FrozenColumns(QTableView &grid);

    // How many leading columns (as the user sees them) stay put; 0 for none.
    void setCount(int count);
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showColumns();
    void placeOverGrid();

    QTableView &m_grid;
    QTableView *m_frozen;
    int m_count = 0;
};
