#pragma once

#include "data/ui/FileNavigator.h"

#include <QWidget>

class Messages;
class Table;
class QToolButton;

// The navigator of a window's detail rows (price rows, supplier links): insert, delete, edit,
// post, cancel and refresh on the detail table, each enabled as the table's state allows. A
// delete asks first.
class DetailNavigator : public QWidget {
    Q_OBJECT
public:
    DetailNavigator(Table &rows, Messages &messages, QWidget *parent = nullptr);

    QToolButton *button(FileNavigator::Command command) const;
    void updateButtons();

private:
    void run(FileNavigator::Command command);

    Table &m_rows;
    Messages &m_messages;
    QHash<FileNavigator::Command, QToolButton *> m_buttons;
};
