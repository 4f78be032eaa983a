#include "data/ui/ShortcutPriority.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

void ShortcutPriority::install(QWidget *root, const QList<QAction *> &actions) {
    auto *filter = new ShortcutPriority(actions, root);
    root->installEventFilter(filter);
    const QList<QWidget *> children = root->findChildren<QWidget *>();
    for (QWidget *child : children)
        child->installEventFilter(filter);
}

bool ShortcutPriority::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(
            QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        for (const QAction *action : m_actions) {
            // Left unaccepted, the key goes to the shortcut rather than to the field.
            if (action->isEnabled() && action->shortcuts().contains(pressed))
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
