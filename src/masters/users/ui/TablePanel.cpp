/*
 * Lays out a table editor: a row of tool buttons, a BrowseGrid over the table, and the caller's
 * field widgets bound through a FieldMapper. Every button click commits the mapped fields into the
 * table, runs its action, and then re-evaluates each button's enabled predicate. The table's
 * stateChanged and currentChanged signals trigger the same re-evaluation. The four navigator
 * commands come first, and buttons added later are placed after them but ahead of the stretch.
 */
#include "masters/users/ui/TablePanel.h"

#include "data/table/Table.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/EditPageBinder.h"
#include "data/ui/FieldMapper.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

TablePanel::TablePanel(Table &table, const QList<GridColumn> &columns, QWidget *fields,
                       QWidget *parent)
    : QWidget(parent), m_table(table), m_mapper(new FieldMapper(table, this)),
      m_buttonRow(new QHBoxLayout) {
    // step turns a Table member function into a click action and discards its bool result.
    const auto step = [this](bool (Table::*command)()) {
        return [this, command] { (m_table.*command)(); };
    };
    // The predicates capture a const pointer, so they can only query the table's state.
    const Table *rows = &table;
    addCommand(QStringLiteral("Insert"), step(&Table::insert),
               [rows] { return !rows->isReadOnly() && !rows->isEditing(); });
    addCommand(QStringLiteral("Delete"), step(&Table::remove),
               [rows] { return !rows->isReadOnly() && !rows->isEmpty(); });
    addCommand(QStringLiteral("Post"), step(&Table::post), [rows] { return rows->isEditing(); });
    addCommand(QStringLiteral("Cancel"), step(&Table::cancel),
               [rows] { return rows->isEditing(); });
    m_buttonRow->addStretch();

    auto *grid = new BrowseGrid(table, columns, {}, this);
    EditPageBinder::bind(*m_mapper, fields);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_buttonRow);
    layout->addWidget(grid, 1);
    layout->addWidget(fields);
    connect(&table, &Table::stateChanged, this, &TablePanel::updateButtons);
    connect(&table, &Table::currentChanged, this, &TablePanel::updateButtons);
    updateButtons();
}

QToolButton *TablePanel::addButton(const QString &text, const std::function<void()> &action) {
    return addCommand(text, action, [] { return true; });
}

QToolButton *TablePanel::addCommand(const QString &text, const std::function<void()> &action,
                                    const std::function<bool()> &enabled) {
    auto *button = new QToolButton;
    button->setText(text);
    connect(button, &QToolButton::clicked, this, [this, action] {
        m_mapper->commit();
        action();
        updateButtons();
    });
    // Inserting at the current button count puts each new button after the earlier ones and before
    // the stretch; for example, the fifth button goes to index 4 and the stretch moves to 5.
    m_buttonRow->insertWidget(int(m_buttons.size()), button);
    m_buttons.append({button, enabled});
    return button;
}

// Matches the exact text. The first match wins if texts repeat, and an unknown text gives null.
QToolButton *TablePanel::button(const QString &text) const {
    for (const auto &[button, enabled] : m_buttons) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

void TablePanel::updateButtons() {
    for (const auto &[button, enabled] : m_buttons)
        button->setEnabled(enabled());
}
