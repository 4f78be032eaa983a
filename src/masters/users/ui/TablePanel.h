#pragma once

#include "data/master/MasterFileDefinition.h"

#include <QWidget>

#include <functional>

class FieldMapper;
class QHBoxLayout;
class QToolButton;
class Table;

// A table edited in a dialog: navigator buttons (insert, delete, post, cancel and whatever the
// dialog adds), the grid of its rows and a row of fields for the current one, bound by their
// "field" properties. Everything it shows goes before the table does.
class TablePanel : public QWidget {
    Q_OBJECT
public:
    TablePanel(Table &table, const QList<GridColumn> &columns, QWidget *fields,
               QWidget *parent = nullptr);

    // A button of the dialog's own, after the navigator's.
    QToolButton *addButton(const QString &text, const std::function<void()> &action);
    QToolButton *button(const QString &text) const;
    FieldMapper &mapper() const { return *m_mapper; }

private:
    QToolButton *addCommand(const QString &text, const std::function<void()> &action,
                            const std::function<bool()> &enabled);
    void updateButtons();

    Table &m_table;
    FieldMapper *m_mapper;
    QHBoxLayout *m_buttonRow;
    QList<QPair<QToolButton *, std::function<bool()>>> m_buttons;
};
