#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

class QAction;
class QMenu;
class QToolButton;
class Table;

// The record navigator of a maintenance window: a bar of buttons with their hints, and the
// same commands as actions in the "&Navigator", "&Tools" and "&Page" menus with their
// shortcuts. A button and its menu entry are one command and are enabled together.
class FileNavigator : public QWidget {
    Q_OBJECT
public:
    enum class Command {
        First,
        Prior,
        Next,
        Last,
        Insert,
        Delete,
        Edit,
        Post,
        Cancel,
        Refresh,
        SaveBookmark,
        RestoreBookmark,
        Search,
        Copy,
        Paste,
        Print,
        Close,
        BrowsePage,
        EditPage
    };

    explicit FileNavigator(QWidget *parent = nullptr);
    // A bar of only these buttons and no Close, for a detail table inside a window; its menus
    // and shortcuts are never merged, so they leave the window's own alone.
    FileNavigator(const QList<Command> &buttons, QWidget *parent);

    // The record commands of a bar: moving, inserting, deleting, editing, posting, cancelling
    // and refreshing.
    static const QList<Command> kRecordButtons;

    // Null for the page commands, which have no button.
    QToolButton *button(Command command) const { return m_buttons.value(command); }
    QList<QAction *> actions() const { return m_actions.values(); }
    QAction *action(Command command) const { return m_actions.value(command); }
    // "&Navigator", "&Tools", "&Page": merged into the main window's menu bar while the
    // window is active.
    QList<QMenu *> menus() const { return m_menus; }

    void setCommandEnabled(Command command, bool enabled);
    // A command the window does not offer at all: no button, no menu entry, no shortcut.
    void hideCommand(Command command);
    // Enables the record commands, First to Refresh, as far as the table's state allows.
    void followRecordState(const Table &table);
    bool isCommandEnabled(Command command) const;

signals:
    void triggered(FileNavigator::Command command);

private:
    void addButton(Command command);

    QHash<Command, QAction *> m_actions;
    QHash<Command, QToolButton *> m_buttons;
    QList<QMenu *> m_menus;
};
