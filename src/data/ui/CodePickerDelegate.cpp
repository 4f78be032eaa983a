/*
 * Gives grid columns a combo-box editor over a fixed list of code rows. When editing begins, the
 * cell's code selects the matching entry; when it ends, the chosen entry's data goes back to the
 * model. install fits one delegate to each grid column showing the field.
 */
#include "data/ui/CodePickerDelegate.h"

#include "data/ui/BrowseGrid.h"
#include "data/ui/LookupComboBox.h"

CodePickerDelegate::CodePickerDelegate(const QList<CodeListRow> &rows, QObject *parent)
    : QStyledItemDelegate(parent), m_rows(rows) {}

QWidget *CodePickerDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                          const QModelIndex &) const {
    auto *picker = new LookupComboBox(parent);
    picker->setCodeRows(m_rows);
    return picker;
}

void CodePickerDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
    auto *picker = static_cast<LookupComboBox *>(editor);
    // findData gives -1 when no entry matches the cell's value (an empty cell, an unlisted code);
    // qMax turns that into the first entry, so the editor never opens with nothing selected.
    picker->setCurrentIndex(qMax(0, picker->findData(index.data(Qt::EditRole).toString())));
}

void CodePickerDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                      const QModelIndex &index) const {
    // Hands the model the entry's data rather than its shown text; the model decides whether to
    // take it.
    model->setData(index, static_cast<LookupComboBox *>(editor)->currentData());
}

void CodePickerDelegate::install(BrowseGrid &grid, const QString &field,
                                 const QList<CodeListRow> &rows) {
    // Every column whose field matches exactly gets its own delegate, parented to the grid so the
    // grid deletes it; a field the grid does not show installs nothing.
    for (int column = 0; column < grid.columns().size(); ++column) {
        if (grid.columns().at(column).field == field)
            grid.setItemDelegateForColumn(column, new CodePickerDelegate(rows, &grid));
    }
}
