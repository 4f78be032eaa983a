#pragma once

#include "data/master/MasterFileDefinition.h"

#include <QIdentityProxyModel>

// How a browse grid dresses a table's rows: flags shown as check boxes, marked rows in blue,
// and the titles of the columns a click can sort by drawn in navy.
class GridModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    GridModel(const QList<GridColumn> &columns, const QStringList &sortableColumns,
              QObject *parent = nullptr);
    // Rows of the source table whose value in this field is not blank are written in blue.
    void setMarkedRowsField(const QString &field) { m_markedRowsField = field; }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    static const QColor kSortableTitle;
    static const QColor kMarkedRow;

private:
    QList<GridColumn> m_columns;
    QStringList m_sortableColumns;
    QString m_markedRowsField;
};
