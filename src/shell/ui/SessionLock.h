#pragma once

#include <QObject>

#include <functional>

class CaptionBook;
class CommandBar;
class Messages;
class QMainWindow;
class QSystemTrayIcon;
struct LogOnValues;

// "Hide Program": the program hides to the notification area, or, without one, is minimised
// with its contents hidden and every command locked. The only way back is the log-on password:
// "&Log On" of the notification icon, or restoring the minimised window.
class SessionLock : public QObject {
    Q_OBJECT
public:
    // `unlocked` runs once the window is shown again.
    SessionLock(QMainWindow &window, CommandBar &commands, CaptionBook &captions,
                const LogOnValues &logOn, Messages &messages, std::function<void()> unlocked);

    // Asks "Are You Sure To Hide Program ?" and hides on Yes.
    void hideProgram();
    bool isLocked() const { return m_locked; }
    // No lock survives a log-off: the next user finds the window whole.
    void clear();
    // The notification icon goes with the program.
    void removeIcon();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void lockWithoutTray();
    void unlock();
    void showLocked(bool locked);

    QMainWindow &m_window;
    CommandBar &m_commands;
    const LogOnValues &m_logOn;
    Messages &m_messages;
    std::function<void()> m_unlocked;
    QSystemTrayIcon *m_tray;
    bool m_locked = false;
    bool m_unlocking = false;
};
