#pragma once

#include <QList>
#include <QObject>

class QAction;
class QWidget;

// Gives a window's menu shortcuts precedence over the keys its entry fields would otherwise
// keep for themselves (Ctrl+End, Ctrl+Home, Ctrl+X in a line edit), so posting, refreshing and
// closing work from any field.
class ShortcutPriority : public QObject {
    Q_OBJECT
public:
    // Watches root and every widget inside it; the filter is owned by root.
    static void install(QWidget *root, const QList<QAction *> &actions);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ShortcutPriority(const QList<QAction *> &actions, QObject *parent)
        : QObject(parent), m_actions(actions) {}

    QList<QAction *> m_actions;
};
