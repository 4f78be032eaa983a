#pragma once

#include "data/master/MasterFileDefinition.h"

#include <QHash>
#include <QIdentityProxyModel>

class Table;

// How a browse grid dresses a table's rows: flags shown as check boxes, stored codes by their
// names or texts, times of day by their format, marked rows in blue, and the titles of the
// columns a click can sort by drawn in navy. In a grid that edits in place, what the user types
// or ticks goes into the table's current record (put into edit first), and read-only columns are
// drawn in the button-face colour.
class GridModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    GridModel(const QList<GridColumn> &columns, const QStringList &sortableColumns,
              QObject *parent = nullptr);
    // Rows of the source table whose value in this field is not blank are written in blue.
    void setMarkedRowsField(const QString &field) { m_markedRowsField = field; }

    // Lets the user edit the table's records in the grid.
    void editInPlace(Table *table);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // A column retitled while the grid shows (a panel whose value column follows a type).
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

    const GridColumn &column(int section) const { return m_columns.at(section); }

    static const QColor kSortableTitle;
    static const QColor kMarkedRow;

signals:
    // The table refused a typed value; the reason is its own.
    void valueRefused(const QString &reason);

private:
    bool isEditable(const QModelIndex &index) const;

    QList<GridColumn> m_columns;
    QHash<int, QString> m_titles; // columns retitled since the grid was made
    QStringList m_sortableColumns;
    QString m_markedRowsField;
    Table *m_editedTable = nullptr;
};
