#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

// Gives a window's shortcuts precedence over the keys its entry fields would otherwise keep for
// themselves (Ctrl+End, Ctrl+Home, Ctrl+X in a line edit), so posting, refreshing and closing
// work from any field. A shortcut whose command is disabled or absent still keeps its key: the
// key never types into the field that has the focus (Alt+2 is not a "2").
class ShortcutPriority : public QObject {
    Q_OBJECT
public:
    // Watches root and every widget inside it for the shortcuts of owner's actions, as they are
    // when a key comes; the filter is owned by root.
    static void install(QWidget *root, QWidget *owner);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ShortcutPriority(QWidget *owner, QObject *parent) : QObject(parent), m_owner(owner) {}

    enum class Match { None, Live, Dead };
    Match match(const QKeyEvent &key) const;

    QPointer<QWidget> m_owner;
};
