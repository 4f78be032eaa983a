#pragma once

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QStyle>

#include <functional>

class CaptionBook;
class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

// The main window's menu bar and command toolbar: each command a menu entry, a toolbar button or
// both, under its caption. The active child window's own menus join the bar before "&Help".
class CommandBar {
public:
    using Handler = std::function<void()>;

    CommandBar(QMainWindow &window, CaptionBook &captions);

    QMenu *addMenu(const char *text);
    QMenu *addSubMenu(QMenu *menu, const char *text);
    // Either text may be null; returns the menu entry (null without one).
    QAction *addCommand(QMenu *menu, const char *menuText, const char *toolbarText,
                        QStyle::StandardPixmap icon, const Handler &handler);
    QAction *addCommand(QMenu *menu, const char *menuText, const char *toolbarText,
                        const QIcon &icon, const Handler &handler);
    // A toolbar button whose drop-down is `menu`; `handler` (may be empty) runs on a click.
    void addMenuButton(QMenu *menu, const char *text, QStyle::StandardPixmap icon,
                       const Handler &handler, const QString &objectName);
    void addSeparator();
    QToolBar *toolbar() const { return m_toolbar; }

    // The active child window's menus stand before `menu` (the help menu).
    void mergeMenusBefore(QMenu *menu) { m_mergePoint = menu; }
    // Replaces the merged menus of the previous active child window; empty removes them.
    void showMergedMenus(const QList<QMenu *> &menus);
    // While the program is locked no command answers, through a click or a shortcut.
    void setLocked(bool locked);

private:
    QMainWindow &m_window;
    CaptionBook &m_captions;
    QToolBar *m_toolbar;
    QMenu *m_mergePoint = nullptr;
    QList<QPointer<QAction>> m_mergedMenus;
};
