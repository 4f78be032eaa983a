#pragma once

#include "data/master/CodeList.h"

#include <QStyledItemDelegate>

class BrowseGrid;

// The editor of a grid column whose code is picked, never typed, from a list that shows each
// code with its description and other description (a price level, say). The cell shows the code.
class CodePickerDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CodePickerDelegate(const QList<CodeListRow> &rows, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

    // The grid's column of the field is picked from the rows.
    static void install(BrowseGrid &grid, const QString &field, const QList<CodeListRow> &rows);

private:
    QList<CodeListRow> m_rows;
};
