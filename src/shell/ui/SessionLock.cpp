/*
 * Hides or locks the main window and brings it back behind the user's password. After a
 * confirmation, hideProgram hides the window behind a tray icon whose menu offers log-on and exit;
 * without a tray it locks and minimises the window instead. An event filter on the main window
 * turns restoring a locked window into an unlock attempt. unlock runs one password dialog at a
 * time and, on success, clears the lock, shows the window and calls the unlocked callback.
 */
#include "shell/ui/SessionLock.h"

#include "core/Messages.h"
#include "shell/ui/CaptionBook.h"
#include "shell/ui/CommandBar.h"
#include "shell/ui/TdlgLogOnPassword.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

SessionLock::SessionLock(QMainWindow &window, CommandBar &commands, CaptionBook &captions,
                         const LogOnValues &logOn, Messages &messages,
                         std::function<void()> unlocked)
    : m_window(window), m_commands(commands), m_logOn(logOn), m_messages(messages),
      m_unlocked(std::move(unlocked)), m_tray(new QSystemTrayIcon(window.windowIcon(), &window)) {
    auto *trayMenu = new QMenu(&window);
    // The tray captions are tracked like the menu captions. "&Log On" runs unlock and "E&xit"
    // closes the main window.
    captions.track(trayMenu->addAction(QString(), this, &SessionLock::unlock),
                   QT_TRANSLATE_NOOP("TfrmSystem", "&Log On"));
    captions.track(trayMenu->addAction(QString(), &window, &QWidget::close),
                   QT_TRANSLATE_NOOP("TfrmSystem", "E&xit"));
    m_tray->setContextMenu(trayMenu);
    window.installEventFilter(this);
}

void SessionLock::hideProgram() {
    if (!m_messages.confirm(QStringLiteral("Are You Sure To Hide Program ?")))
        return;
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        lockWithoutTray();
        return;
    }
    // Hiding to the tray leaves m_locked false; the window comes back through the tray's Log On.
    m_window.hide();
    m_tray->show();
}

// Without a notification area the program is minimised instead, its contents hidden and its
// commands locked until the password is given again.
void SessionLock::lockWithoutTray() {
    m_locked = true;
    showLocked(true);
    m_window.showMinimized();
}

void SessionLock::showLocked(bool locked) {
    m_window.centralWidget()->setVisible(!locked);
    m_commands.setLocked(locked);
}

void SessionLock::clear() {
    if (!m_locked)
        return;
    m_locked = false;
    showLocked(false);
}

void SessionLock::removeIcon() {
    m_tray->hide();
}

bool SessionLock::eventFilter(QObject *watched, QEvent *event) {
    // Restoring the minimised, locked window is the way to its password.
    if (event->type() == QEvent::WindowStateChange && m_locked && !m_unlocking &&
        !m_window.isMinimized())
        QTimer::singleShot(0, this, [this] {
            if (m_locked)
                unlock();
        });
    return QObject::eventFilter(watched, event);
}

void SessionLock::unlock() {
    // This guards against a second dialog, such as one from the tray, or from a restore the filter
    // sees, while one is already open.
    if (m_unlocking)
        return;
    m_unlocking = true;
    m_tray->hide();
    // The dialog is parented to the main window only while that window is visible; when the window
    // is hidden behind the tray, the dialog has no parent.
    TdlgLogOnPassword dialog(m_logOn, m_messages, m_window.isVisible() ? &m_window : nullptr);
    // While the main window is hidden this dialog is the only window; closing it must not end
    // the program.
    dialog.setAttribute(Qt::WA_QuitOnClose, false);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    m_unlocking = false;
    // A cancelled or refused password goes back to where it came from: the locked window is
    // minimised again, or the tray icon is shown again.
    if (!accepted) {
        if (m_locked)
            m_window.showMinimized();
        else
            m_tray->show();
        return;
    }
    // clear does nothing on the tray path, which never set the lock.
    clear();
    m_window.showNormal();
    m_window.activateWindow();
    m_unlocked();
}
