#pragma once

#include "data/master/MasterFileDefinition.h"

#include <QIdentityProxyModel>

// How a browse grid dresses a table's rows: flags shown as check boxes, codes by their names,
// times of day by their format, and the titles of the columns a click can sort by drawn in navy.
class GridModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    GridModel(const QList<GridColumn> &columns, const QStringList &sortableColumns,
              QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    static const QColor kSortableTitle;

private:
    QList<GridColumn> m_columns;
    QStringList m_sortableColumns;
};
