/*
 * Builds the in-place editor for a grid cell and moves values between it and the model.
 * createEditor picks the widget from the column: a combo box when the column has code names, a
 * date edit when the table's definition types the field as a date-time, and a line edit otherwise.
 * setEditorData and setModelData then tell the editors apart by their widget class, so all three
 * methods must agree on those classes.
 */
#include "data/ui/GridDelegate.h"

#include "core/DateTimeFormat.h"
#include "data/table/Table.h"
#include "data/ui/GridModel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

GridDelegate::GridDelegate(const GridModel &model, const Table &table, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model), m_table(table) {}

// Looks up the grid column's field in the table's definition. A field the definition does not know
// gives a null column and counts as not a date.
bool GridDelegate::isDate(const QModelIndex &index) const {
    const ColumnDef *column = m_table.definition().column(m_model.column(index.column()).field);
    return column && column->type == ColumnType::DateTime;
}

QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                    const QModelIndex &index) const {
    const GridColumn &column = m_model.column(index.column());
    // Code names are checked before the date type, so a coded date-time column still gets the
    // list.
    if (!column.names.isEmpty()) {
        auto *list = new QComboBox(parent);
        for (const CodeName &choice : column.names)
            list->addItem(choice.name, choice.code);
        return list;
    }
    if (isDate(index)) {
        auto *date = new QDateEdit(parent);
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        date->setCalendarPopup(true);
        return date;
    }
    return new QLineEdit(parent);
}

void GridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
    // The combo box and date edit start from the stored EditRole value, but the line edit starts
    // from the DisplayRole text as shown. A stored code missing from the list (findData gives -1)
    // selects the first entry, and an empty date opens on today.
    const QVariant value = index.data(Qt::EditRole);
    if (auto *list = qobject_cast<QComboBox *>(editor))
        list->setCurrentIndex(qMax(0, list->findData(value.toString())));
    else if (auto *date = qobject_cast<QDateEdit *>(editor))
        date->setDate(value.isNull() ? QDate::currentDate() : value.toDateTime().date());
    else if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(index.data(Qt::DisplayRole).toString());
}

void GridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                const QModelIndex &index) const {
    // The date is written back as a date-time at midnight, so any time of day the stored value had
    // is replaced.
    if (auto *list = qobject_cast<QComboBox *>(editor))
        model->setData(index, list->currentData());
    else if (auto *date = qobject_cast<QDateEdit *>(editor))
        model->setData(index, QDateTime(date->date(), QTime(0, 0)));
    else if (auto *line = qobject_cast<QLineEdit *>(editor))
        model->setData(index, line->text());
}
