#include "data/ui/GridModel.h"

#include <QColor>
#include <QDateTime>

const QColor GridModel::kSortableTitle = QColor(0x00, 0x00, 0x80);

GridModel::GridModel(const QList<GridColumn> &columns, const QStringList &sortableColumns,
                     QObject *parent)
    : QIdentityProxyModel(parent), m_columns(columns), m_sortableColumns(sortableColumns) {}

QVariant GridModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.column() >= m_columns.size())
        return QIdentityProxyModel::data(index, role);
    const GridColumn &column = m_columns.at(index.column());
    if (column.checkBox) {
        if (role == Qt::DisplayRole)
            return {};
        if (role == Qt::CheckStateRole) {
            const bool ticked =
                QIdentityProxyModel::data(index, Qt::EditRole).toString() == QLatin1String("T");
            return ticked ? Qt::Checked : Qt::Unchecked;
        }
    }
    if (role == Qt::DisplayRole && !column.names.isEmpty()) {
        const QString code = QIdentityProxyModel::data(index, Qt::EditRole).toString();
        for (const CodeName &name : column.names) {
            if (name.code == code)
                return name.name;
        }
        return code; // a code the window does not know is shown as stored
    }
    if (role == Qt::DisplayRole && !column.timeFormat.isEmpty()) {
        const QVariant value = QIdentityProxyModel::data(index, Qt::EditRole);
        return value.isNull() ? QVariant() : value.toDateTime().time().toString(column.timeFormat);
    }
    return QIdentityProxyModel::data(index, role);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::ForegroundRole && section < m_columns.size() &&
        m_sortableColumns.contains(m_columns.at(section).field, Qt::CaseInsensitive))
        return kSortableTitle;
    return QIdentityProxyModel::headerData(section, orientation, role);
}
