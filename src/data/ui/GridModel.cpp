#include "data/ui/GridModel.h"

#include "data/table/TableModel.h"

#include <QColor>

const QColor GridModel::kSortableTitle = QColor(0x00, 0x00, 0x80);
const QColor GridModel::kMarkedRow = QColor(0x00, 0x00, 0xFF);

GridModel::GridModel(const QList<GridColumn> &columns, const QStringList &sortableColumns,
                     QObject *parent)
    : QIdentityProxyModel(parent), m_columns(columns), m_sortableColumns(sortableColumns) {}

QVariant GridModel::data(const QModelIndex &index, int role) const {
    if (role == Qt::ForegroundRole && index.isValid() && !m_markedRowsField.isEmpty()) {
        const auto *rows = static_cast<const TableModel *>(sourceModel());
        if (!rows->rowValue(index.row(), m_markedRowsField).toString().trimmed().isEmpty())
            return kMarkedRow;
    }
    if (index.isValid() && index.column() < m_columns.size() &&
        m_columns.at(index.column()).checkBox) {
        if (role == Qt::DisplayRole)
            return {};
        if (role == Qt::CheckStateRole) {
            const bool ticked =
                QIdentityProxyModel::data(index, Qt::EditRole).toString() == QLatin1String("T");
            return ticked ? Qt::Checked : Qt::Unchecked;
        }
    }
    return QIdentityProxyModel::data(index, role);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::ForegroundRole && section < m_columns.size() &&
        m_sortableColumns.contains(m_columns.at(section).field, Qt::CaseInsensitive))
        return kSortableTitle;
    return QIdentityProxyModel::headerData(section, orientation, role);
}
