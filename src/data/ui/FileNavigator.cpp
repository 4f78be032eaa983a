/*
 * Builds a navigator bar and its three menus from one table of command descriptions. Each command
 * gets a single QAction that carries its text, shortcuts, icon and hint and emits
 * triggered(command); each button on the bar only forwards its clicks to that action. Actions and
 * buttons are kept in two hashes keyed by command, so enabling or hiding a command reaches both.
 * followRecordState derives the enabled state of the record commands from a table's open,
 * position, edit and read-only flags.
 */
#include "data/ui/FileNavigator.h"

#include "data/table/Table.h"
#include "data/ui/NavigatorIcons.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace {

using Command = FileNavigator::Command;

// The enumerators index m_menus, which the constructor fills in this same order; reordering one
// without the other puts entries into the wrong menu.
enum class Menu { Navigator, Tools, Page };

struct CommandSpec {
    Command command;
    Menu menu;
    const char *text; // the menu entry
    QList<QKeySequence> shortcuts;
    const char *hint; // the button's hint; null for commands without a button
    // Whether the button auto-repeats while held down; set only for First, Prior, Next and Last.
    bool repeats;
    bool separatorBefore; // in the menu
};

// Menu entries in menu order; buttons take the bar order below.
const QList<CommandSpec> &commandSpecs() {
    // Built once, on the first call. Every Command enumerator has exactly one entry here, which
    // both the constructor and addButton rely on to find a command's description.
    static const QList<CommandSpec> specs{
        {Command::First,
         Menu::Navigator,
         "First",
         {Qt::CTRL | Qt::Key_PageUp},
         "Move to first record",
         true,
         false},
        {Command::Prior,
         Menu::Navigator,
         "Prior",
         {Qt::CTRL | Qt::Key_Up},
         "Move to prior record",
         true,
         false},
        {Command::Next,
         Menu::Navigator,
         "Next",
         {Qt::CTRL | Qt::Key_Down},
         "Move to next record",
         true,
         false},
        {Command::Last,
         Menu::Navigator,
         "Last",
         {Qt::CTRL | Qt::Key_PageDown},
         "Move to last record",
         true,
         false},
        {Command::Insert,
         Menu::Navigator,
         "Insert",
         {Qt::CTRL | Qt::Key_Insert},
         "Insert new record",
         false,
         true},
        {Command::Delete,
         Menu::Navigator,
         "Delete",
         {Qt::CTRL | Qt::Key_Delete},
         "Delete current record",
         false,
         false},
        {Command::Edit,
         Menu::Navigator,
         "Edit",
         {Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter},
         "Edit current record",
         false,
         false},
        {Command::Post,
         Menu::Navigator,
         "Post",
         {Qt::CTRL | Qt::Key_End},
         "Post changes of current record",
         false,
         true},
        {Command::Cancel,
         Menu::Navigator,
         "Cancel",
         {Qt::CTRL | Qt::Key_N},
         "Cancel changes made to current record",
         false,
         false},
        {Command::Refresh,
         Menu::Navigator,
         "Refresh",
         {Qt::CTRL | Qt::Key_Home},
         "Refresh the contents of the dataset",
         false,
         true},
        {Command::Print, Menu::Navigator, "Print", {Qt::CTRL | Qt::Key_P}, "Print", false, true},
        {Command::Close, Menu::Navigator, "Close", {Qt::CTRL | Qt::Key_X}, "Close", false, true},
        {Command::SaveBookmark,
         Menu::Tools,
         "Save Bookmark",
         {Qt::CTRL | Qt::Key_S},
         "Bookmark current record",
         false,
         false},
        {Command::RestoreBookmark,
         Menu::Tools,
         "Restore Bookmark",
         {Qt::CTRL | Qt::Key_R},
         "Go back to saved bookmark",
         false,
         false},
        {Command::Search,
         Menu::Tools,
         "Trimming Search Record",
         {Qt::CTRL | Qt::Key_F},
         "Trimming Search Record",
         false,
         true},
        {Command::Copy, Menu::Tools, "Copy Record", {Qt::CTRL | Qt::Key_O}, "Copy", false, true},
        {Command::Paste,
         Menu::Tools,
         "Paste Record",
         {Qt::CTRL | Qt::Key_E},
         "Paste",
         false,
         false},
        {Command::BrowsePage, Menu::Page, "Browse", {Qt::CTRL | Qt::Key_1}, nullptr, false, false},
        {Command::EditPage, Menu::Page, "Edit", {Qt::CTRL | Qt::Key_2}, nullptr, false, false},
    };
    return specs;
}

// The default bar's buttons, left to right. Close and the two page commands are left out; the
// default constructor adds Close itself.
const QList<Command> kBarOrder{
    Command::First,  Command::Prior,   Command::Next,         Command::Last,
    Command::Insert, Command::Delete,  Command::Edit,         Command::Post,
    Command::Cancel, Command::Refresh, Command::SaveBookmark, Command::RestoreBookmark,
    Command::Search, Command::Copy,    Command::Paste,        Command::Print};

// Held down, a navigation button moves on by itself: first after half a second, then ten
// times a second.
constexpr int kRepeatDelayMs = 500;
constexpr int kRepeatIntervalMs = 100;

} // namespace

// The ten commands that followRecordState manages, for a detail bar that needs only these.
const QList<Command> FileNavigator::kRecordButtons{
    Command::First,  Command::Prior, Command::Next, Command::Last,   Command::Insert,
    Command::Delete, Command::Edit,  Command::Post, Command::Cancel, Command::Refresh};

// The full bar, including its trailing stretch, is built first, so Close is appended after the
// stretch and sits alone at the right end.
FileNavigator::FileNavigator(QWidget *parent) : FileNavigator(kBarOrder, parent) {
    addButton(Command::Close);
}

FileNavigator::FileNavigator(const QList<Command> &buttons, QWidget *parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    QMenu *navigatorMenu = new QMenu(QStringLiteral("&Navigator"), this);
    QMenu *toolsMenu = new QMenu(QStringLiteral("&Tools"), this);
    QMenu *pageMenu = new QMenu(QStringLiteral("&Page"), this);
    // Kept in Menu enum order, so static_cast<int>(spec.menu) below picks the right menu.
    m_menus = {navigatorMenu, toolsMenu, pageMenu};

    for (const CommandSpec &spec : commandSpecs()) {
        // Every command gets an action owned by the navigator, whether or not it later gets a
        // button.
        QAction *action = new QAction(QString::fromLatin1(spec.text), this);
        action->setShortcuts(spec.shortcuts);
        // Confines each shortcut to the widgets the action is added to and their children, so the
        // same keys of another navigator in the window do not clash.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Page commands have a null hint and so get neither an icon nor a status tip; they appear
        // only as entries in the Page menu.
        if (spec.hint) {
            action->setIcon(NavigatorIcons::icon(spec.command));
            action->setStatusTip(QString::fromLatin1(spec.hint));
        }
        QMenu *menu = m_menus.at(static_cast<int>(spec.menu));
        if (spec.separatorBefore)
            menu->addSeparator();
        menu->addAction(action);
        const Command command = spec.command;
        // The command is captured by value, so each action reports its own command through the one
        // triggered signal.
        connect(action, &QAction::triggered, this, [this, command] { emit triggered(command); });
        m_actions.insert(command, action);
    }

    auto *layout = new QHBoxLayout(this);
    // Small margins and no spacing keep the fixed-size buttons packed edge to edge.
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    for (Command command : buttons)
        addButton(command);
    // The stretch pushes the buttons to the left.
    layout->addStretch();
}

void FileNavigator::addButton(Command command) {
    const CommandSpec *found = nullptr;
    // Scans the whole list; since each command occurs in it once, the match kept is the only one.
    for (const CommandSpec &spec : commandSpecs()) {
        if (spec.command == command)
            found = &spec;
    }
    const CommandSpec &spec = *found;
    auto *button = new QToolButton(this);
    button->setIcon(NavigatorIcons::icon(command));
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(26, 24);
    button->setToolTip(QString::fromLatin1(spec.hint));
    // Clicking a button leaves keyboard focus where it is, so it does not take focus away from the
    // widget being edited.
    button->setFocusPolicy(Qt::NoFocus);
    // Each repeat emits clicked again and so triggers the action again: the first repeat comes
    // after 500 ms, then one every 100 ms.
    button->setAutoRepeat(spec.repeats);
    button->setAutoRepeatDelay(kRepeatDelayMs);
    button->setAutoRepeatInterval(kRepeatIntervalMs);
    QAction *action = m_actions.value(command);
    // The button has no handler of its own; listeners hear its clicks only through the action's
    // triggered signal.
    connect(button, &QToolButton::clicked, action, &QAction::trigger);
    m_buttons.insert(command, button);
    layout()->addWidget(button);
}

void FileNavigator::setCommandEnabled(Command command, bool enabled) {
    // m_actions holds every command, so value() is never null here; m_buttons holds only commands
    // given a button, hence the check.
    m_actions.value(command)->setEnabled(enabled);
    if (QToolButton *button = m_buttons.value(command))
        button->setEnabled(enabled);
}

void FileNavigator::hideCommand(Command command) {
    m_actions.value(command)->setVisible(false);
    if (QToolButton *button = m_buttons.value(command))
        button->hide();
}

void FileNavigator::followRecordState(const Table &table) {
    const bool open = table.isOpen();
    const bool editing = table.isEditing();
    const bool hasRow = open && !table.isEmpty();
    const bool canModify = open && !table.isReadOnly();
    // At the first record First and Prior go off together, and at the last Next and Last do; a
    // closed table disables all four.
    setCommandEnabled(Command::First, open && !table.isBof());
    setCommandEnabled(Command::Prior, open && !table.isBof());
    setCommandEnabled(Command::Next, open && !table.isEof());
    setCommandEnabled(Command::Last, open && !table.isEof());
    // Example: an open, empty, writable table gets Insert but not Delete or Edit, as there is no
    // row. A read-only table keeps only the moving commands and Refresh.
    setCommandEnabled(Command::Insert, canModify);
    setCommandEnabled(Command::Delete, canModify && hasRow);
    // In a writable table, Edit is on only while browsing, and Post and Cancel only while editing.
    setCommandEnabled(Command::Edit, canModify && hasRow && !editing);
    setCommandEnabled(Command::Post, canModify && editing);
    setCommandEnabled(Command::Cancel, canModify && editing);
    setCommandEnabled(Command::Refresh, open);
}

bool FileNavigator::isCommandEnabled(Command command) const {
    // The action's state stands for the button's as well, since setCommandEnabled sets both.
    return m_actions.value(command)->isEnabled();
}
