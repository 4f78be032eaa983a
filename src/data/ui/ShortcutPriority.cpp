#include "data/ui/ShortcutPriority.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

void ShortcutPriority::install(QWidget *root, QWidget *owner) {
    auto *filter = new ShortcutPriority(owner, root);
    root->installEventFilter(filter);
    const QList<QWidget *> children = root->findChildren<QWidget *>();
    for (QWidget *child : children)
        child->installEventFilter(filter);
}

ShortcutPriority::Match ShortcutPriority::match(const QKeyEvent &key) const {
    if (!m_owner)
        return Match::None;
    const QKeySequence pressed(
        QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    Match found = Match::None;
    const QList<QAction *> actions = m_owner->actions();
    for (const QAction *action : actions) {
        if (!action->shortcuts().contains(pressed))
            continue;
        if (action->isEnabled() && action->isVisible())
            return Match::Live;
        found = Match::Dead;
    }
    return found;
}

bool ShortcutPriority::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Left unaccepted, the key goes to the shortcut rather than to the field.
        if (match(*static_cast<QKeyEvent *>(event)) == Match::Live)
            return true;
    } else if (event->type() == QEvent::KeyPress) {
        // Qt hands the key of a disabled shortcut to the field; only keys that type are kept
        // from it, so Delete or the arrows still edit.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!key->text().isEmpty() && key->text().at(0).isPrint() && match(*key) == Match::Dead)
            return true;
    }
    return QObject::eventFilter(watched, event);
}
