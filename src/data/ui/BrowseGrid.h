#pragma once

#include "data/master/MasterFileDefinition.h"

#include <QTableView>

class FrozenColumns;
class GridModel;
class Table;
class TableModel;

// The browse grid of a table: its rows page in lazily, the selected row is the table's current
// record both ways, and a click on the title of a sortable column asks for that order, which
// the grid then marks in the title. It may edit the records in place.
class BrowseGrid : public QTableView {
    Q_OBJECT
public:
    BrowseGrid(Table &table, const QList<GridColumn> &columns, const QStringList &sortableColumns,
               QWidget *parent = nullptr);

    // A detached grid shows nothing and reads nothing until it is attached again.
    void setAttached(bool attached);
    bool isAttached() const;
    // The header's sections in field order, for a window that lets the user arrange them.
    const QList<GridColumn> &columns() const { return m_columns; }
    GridModel &gridModel() const { return *m_gridModel; }
    // Lets the user type, pick and tick into the records in the grid; leaving a row posts it.
    void editInPlace();
    // Leading columns that stay in view while the others scroll sideways.
    void setFrozenColumnCount(int count);
    int frozenColumnCount() const;
    // Never squeezed below its title and a few rows, so a page that holds it shows some.
    QSize minimumSizeHint() const override;
    // Wide enough for every column beside a vertical scroll bar (at most a screen's width), so a
    // dialog or window laid out at its own size shows them all.
    QSize sizeHint() const override;

public slots:
    // "Lock Column" and "Un Lock Column": one more, or one fewer (never below none).
    void lockOneMoreColumn() { setFrozenColumnCount(frozenColumnCount() + 1); }
    void unlockOneColumn() { setFrozenColumnCount(qMax(0, frozenColumnCount() - 1)); }

signals:
    void sortRequested(const QString &field);
    void rowDoubleClicked();
    // The table refused a value typed in the grid, for the reason given.
    void valueRefused(const QString &reason);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The column that carries the sort marker, -1 when the order is not a grid column.
    int sortMarkerColumn() const;
    void followTable();
    void followGrid(const QModelIndex &current);
    void keepRowsShown(const QModelIndex &parent, int first, int last);
    void markOrder();
    void commitOpenEditor(bool *refused);

    Table &m_table;
    QList<GridColumn> m_columns;
    TableModel *m_tableModel;
    GridModel *m_gridModel;
    FrozenColumns *m_frozenColumns = nullptr;
    bool m_following = false;
    bool m_followWhenShown = false;
};
