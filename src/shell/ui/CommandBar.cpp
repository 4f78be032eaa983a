/*
 * Builds the main window's menu bar and its single command toolbar. Each menu, entry and button is
 * created with an empty text and passed to CaptionBook::track with its untranslated caption, so
 * its text comes from the book. A command's menu entry and toolbar button are separate actions
 * that share one handler. showMergedMenus swaps the active child window's menus in and out of the
 * bar before the menu set by mergeMenusBefore, and setLocked disables the bar and the toolbars
 * together.
 */
#include "shell/ui/CommandBar.h"

#include "shell/ui/CaptionBook.h"
#include "shell/ui/ShellIcons.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

CommandBar::CommandBar(QMainWindow &window, CaptionBook &captions)
    : m_window(window), m_captions(captions), m_toolbar(window.addToolBar(QString())) {
    m_toolbar->setObjectName(QStringLiteral("tlbMain"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setMovable(false);
    // Every command fits on one row of a 1280-pixel screen.
    m_toolbar->setIconSize(QSize(20, 20));
    // The second rule gives room for the drop-down arrow to a button whose popupMode is 1, which
    // is QToolButton::MenuButtonPopup, the mode addMenuButton sets when it has a handler.
    m_toolbar->setStyleSheet(
        QStringLiteral("QToolButton { padding: 1px 0px; font-size: 8pt; }"
                       "QToolButton[popupMode=\"1\"] { padding-right: 12px; }"));
}

QMenu *CommandBar::addMenu(const char *text) {
    return m_captions.track(m_window.menuBar()->addMenu(QString()), text);
}

QMenu *CommandBar::addSubMenu(QMenu *menu, const char *text) {
    return m_captions.track(menu->addMenu(QString()), text);
}

QAction *CommandBar::addCommand(QMenu *menu, const char *menuText, const char *toolbarText,
                                QStyle::StandardPixmap icon, const Handler &handler) {
    return addCommand(menu, menuText, toolbarText, ShellIcons::standard(icon), handler);
}

QAction *CommandBar::addCommand(QMenu *menu, const char *menuText, const char *toolbarText,
                                const QIcon &icon, const Handler &handler) {
    QAction *menuAction = nullptr;
    // The menu entry and the toolbar button are two separate actions. Each is connected to the
    // same handler with itself as context, so a connection ends when its own action is deleted.
    if (menuText) {
        menuAction = m_captions.track(menu->addAction(QString()), menuText);
        menuAction->setIcon(icon);
        QObject::connect(menuAction, &QAction::triggered, menuAction, handler);
    }
    if (toolbarText) {
        QAction *button = m_captions.track(m_toolbar->addAction(icon, QString()), toolbarText);
        // The object name is "tlb" plus the untranslated caption without spaces; for example, "Log
        // Off" gives "tlbLogOff".
        button->setObjectName(QStringLiteral("tlb") + QString::fromLatin1(toolbarText).remove(' '));
        QObject::connect(button, &QAction::triggered, button, handler);
    }
    // Only the menu entry is returned, so a toolbar-only command yields null.
    return menuAction;
}

void CommandBar::addMenuButton(QMenu *menu, const char *text, QStyle::StandardPixmap icon,
                               const Handler &handler, const QString &objectName) {
    auto *button = new QToolButton(m_toolbar);
    button->setObjectName(objectName);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // With a handler, a click on the button runs it and the arrow opens the menu. Without one, any
    // click opens the menu.
    button->setPopupMode(handler ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
    button->setMenu(menu);
    // The button owns the action, so the action goes when the button goes.
    auto *action = new QAction(ShellIcons::standard(icon), QString(), button);
    if (handler)
        QObject::connect(action, &QAction::triggered, action, handler);
    button->setDefaultAction(m_captions.track(action, text));
    m_toolbar->addWidget(button);
}

void CommandBar::addSeparator() {
    m_toolbar->addSeparator();
}

void CommandBar::showMergedMenus(const QList<QMenu *> &menus) {
    QMenuBar *bar = m_window.menuBar();
    // QPointer reads null for a menu action deleted since the last merge, for example together
    // with its child window, and that action is skipped.
    for (const QPointer<QAction> &merged : std::as_const(m_mergedMenus)) {
        if (merged)
            bar->removeAction(merged);
    }
    m_mergedMenus.clear();
    for (QMenu *menu : menus) {
        // Each menu is inserted before the merge point, so the given order is kept. With no merge
        // point, insertMenu before null appends the menu at the end of the bar.
        bar->insertMenu(m_mergePoint ? m_mergePoint->menuAction() : nullptr, menu);
        m_mergedMenus.append(menu->menuAction());
    }
}

void CommandBar::setLocked(bool locked) {
    // Shortcuts of actions whose widgets are all disabled do not fire, Alt+X included.
    m_window.menuBar()->setEnabled(!locked);
    // findChildren reaches every toolbar of the window, not only the command toolbar.
    for (QToolBar *toolbar : m_window.findChildren<QToolBar *>())
        toolbar->setEnabled(!locked);
}
