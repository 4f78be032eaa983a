#pragma once

#include <QComboBox>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>

// What the open list of a picker shows in a row: the text of each column it shows, in order.
inline QStringList listedRow(const QComboBox &picker, int row) {
    QStringList shown;
    const auto *view = qobject_cast<const QTableView *>(picker.view());
    if (!view)
        return {picker.itemText(row)};
    const QHeaderView *header = view->horizontalHeader();
    for (int place = 0; place < header->count(); ++place) {
        const int column = header->logicalIndex(place);
        if (!view->isColumnHidden(column))
            shown.append(picker.model()->index(row, column).data().toString());
    }
    return shown;
}
