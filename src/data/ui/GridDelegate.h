#pragma once

#include <QStyledItemDelegate>

class GridModel;
class Table;

// The editors of a grid that edits in place: a list of the column's code names, a date picker for
// a date column, otherwise a line holding the text as shown (the table converts it).
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    GridDelegate(const GridModel &model, const Table &table, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    bool isDate(const QModelIndex &index) const;

    const GridModel &m_model;
    const Table &m_table;
};
