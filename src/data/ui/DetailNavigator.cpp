/*
 * Builds a row of six fixed-size tool buttons, one per entry of kCommands, whose clicks run that
 * command on the detail table. Which buttons are enabled is worked out again from the table's
 * open, read-only, empty and editing states whenever its state or current record changes, and
 * after every command run. Buttons are kept in a hash by command, so button() can hand one out.
 */
#include "data/ui/DetailNavigator.h"

#include "core/Messages.h"
#include "data/master/MasterFile.h"
#include "data/table/Table.h"
#include "data/ui/NavigatorIcons.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {

using Command = FileNavigator::Command;

struct DetailCommand {
    Command command;
    const char *hint;
};

// Left-to-right order of the buttons; updateButtons looks up all six of these commands, so each
// must stay in this list.
const DetailCommand kCommands[] = {
    {Command::Insert, "Insert record"}, {Command::Delete, "Delete record"},
    {Command::Edit, "Edit record"},     {Command::Post, "Post edit"},
    {Command::Cancel, "Cancel edit"},   {Command::Refresh, "Refresh data"},
};

} // namespace

DetailNavigator::DetailNavigator(Table &rows, Messages &messages, QWidget *parent)
    : QWidget(parent), m_rows(rows), m_messages(messages) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const DetailCommand &spec : kCommands) {
        auto *button = new QToolButton(this);
        button->setIcon(NavigatorIcons::icon(spec.command));
        button->setIconSize(QSize(16, 16));
        button->setFixedSize(26, 24);
        button->setToolTip(QString::fromLatin1(spec.hint));
        // A click then leaves the focus where it was, such as in a cell being typed into.
        button->setFocusPolicy(Qt::NoFocus);
        // A local copy lets the lambda capture the command by value.
        const Command command = spec.command;
        connect(button, &QToolButton::clicked, this, [this, command] { run(command); });
        m_buttons.insert(command, button);
        layout->addWidget(button);
    }
    // The stretch keeps the buttons packed to the left at their fixed size.
    layout->addStretch();
    connect(&rows, &Table::stateChanged, this, &DetailNavigator::updateButtons);
    connect(&rows, &Table::currentChanged, this, &DetailNavigator::updateButtons);
    updateButtons();
}

QToolButton *DetailNavigator::button(Command command) const {
    return m_buttons.value(command);
}

void DetailNavigator::updateButtons() {
    const bool open = m_rows.isOpen();
    const bool editing = m_rows.isEditing();
    // Example: an open, writable table with rows and no edit under way enables Insert, Delete,
    // Edit and Refresh; once editing, Edit turns off while Post and Cancel turn on. A closed table
    // disables all six.
    const bool writable = open && !m_rows.isReadOnly();
    const bool hasRow = open && !m_rows.isEmpty();
    m_buttons.value(Command::Insert)->setEnabled(writable);
    m_buttons.value(Command::Delete)->setEnabled(writable && hasRow);
    m_buttons.value(Command::Edit)->setEnabled(writable && hasRow && !editing);
    m_buttons.value(Command::Post)->setEnabled(writable && editing);
    m_buttons.value(Command::Cancel)->setEnabled(writable && editing);
    m_buttons.value(Command::Refresh)->setEnabled(open);
}

void DetailNavigator::run(Command command) {
    switch (command) {
    case Command::Insert:
        m_rows.insert();
        break;
    case Command::Delete:
        // Short-circuits in order: an empty table asks nothing, a delete runs only when confirmed,
        // and an error shows only when remove fails with a recorded error kind; a failure of kind
        // None shows nothing.
        if (!m_rows.isEmpty() && m_messages.confirm(MasterFile::kDeleteQuestion) &&
            !m_rows.remove() && m_rows.lastErrorKind() != DbErrorKind::None)
            m_messages.error(m_rows.lastErrorText());
        break;
    case Command::Edit:
        m_rows.edit();
        break;
    case Command::Post:
        m_rows.post();
        break;
    case Command::Cancel:
        m_rows.cancel();
        break;
    case Command::Refresh:
        m_rows.refresh();
        break;
    // A command outside kCommands does nothing.
    default:
        break;
    }
    // The buttons are worked out again even when the command changed nothing.
    updateButtons();
}
