/*
 * One filter, parented to root, is installed on each line edit, combo box, spin box and check box
 * found under root when install runs, so widgets added later are not watched. An unmodified Return
 * or Enter there is swallowed and replaced by a Tab key press sent to the same widget.
 */
#include "data/ui/EnterAsTab.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

void EnterAsTab::install(QWidget *root) {
    // Parented to root, so it is deleted with root.
    auto *filter = new EnterAsTab(root);
    const QList<QWidget *> children = root->findChildren<QWidget *>();
    for (QWidget *child : children) {
        // A combo's own line edit passes its keys to the combo, which is watched already.
        const bool insideCombo = qobject_cast<QComboBox *>(child->parentWidget()) != nullptr;
        const bool entry = qobject_cast<QLineEdit *>(child) || qobject_cast<QComboBox *>(child) ||
                           qobject_cast<QAbstractSpinBox *>(child) ||
                           qobject_cast<QCheckBox *>(child);
        if (entry && !insideCombo)
            child->installEventFilter(filter);
    }
}

bool EnterAsTab::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter with any modifier held passes on unchanged.
        if (enter && key->modifiers() == Qt::NoModifier) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            // Sent at once to the watched widget, whose own Tab handling moves the focus; the Tab
            // passes back through this filter untouched because it is not Enter.
            QCoreApplication::sendEvent(watched, &tab);
            // Swallowed so the Enter does not also reach the dialog and press a default button.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
