/*
 * An application-wide event filter sees the Show and KeyPress events of every object. When a
 * button box shows, the push button that is default at that moment is recorded on its dialog as a
 * dynamic property. When the dialog itself shows, every push button loses auto-default and only
 * the recorded one stays default. This happens only in dialogs with an editable typing field that
 * are not Qt's own, and the dialog is then marked. In a marked dialog, Return or Enter on a
 * focused push button that is not the default clicks that button.
 */
#include "data/ui/DialogDefaultButton.h"

#include "data/ui/QtOwnDialog.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace {

// Once set, the property stays valid even when it holds a null button, so only a dialog's first
// showing is noted and a dialog that had no default keeps having none.
const char *const kNamedDefault = "quorvelNamedDefault";
// Set once applyRule has stripped a dialog's defaults; the key handling below acts only on dialogs
// that carry it.
const char *const kRuled = "quorvelEnterRule";

// Null when the widget's top-level window is not a QDialog.
QDialog *dialogOf(QWidget *widget) {
    return qobject_cast<QDialog *>(widget->window());
}

// True as soon as any descendant is an editable line edit, spin box, plain text edit or rich text
// edit; read-only ones do not count, so a dialog of read-only fields keeps Qt's defaults.
bool expectsTyping(const QDialog *dialog) {
    const QList<QWidget *> widgets = dialog->findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        if (auto *edit = qobject_cast<const QLineEdit *>(widget); edit && !edit->isReadOnly())
            return true;
        if (auto *spin = qobject_cast<const QAbstractSpinBox *>(widget);
            spin && !spin->isReadOnly())
            return true;
        if (auto *memo = qobject_cast<const QPlainTextEdit *>(widget); memo && !memo->isReadOnly())
            return true;
        if (auto *text = qobject_cast<const QTextEdit *>(widget); text && !text->isReadOnly())
            return true;
    }
    return false;
}

// The first push button under the dialog that reports isDefault, in findChildren order, or null
// when there is none.
QPushButton *defaultButton(const QDialog *dialog) {
    const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->isDefault())
            return button;
    }
    return nullptr;
}

// A button box makes its first OK the default as it shows, before the dialog's own show: what
// was the default just before is what the dialog named.
void noteNamedDefault(QDialogButtonBox *box) {
    QDialog *dialog = dialogOf(box);
    // Skipped for a box outside a dialog, or when an earlier showing already noted one.
    if (!dialog || dialog->property(kNamedDefault).isValid())
        return;
    dialog->setProperty(kNamedDefault, QVariant::fromValue<QObject *>(defaultButton(dialog)));
}

void applyRule(QDialog *dialog) {
    if (isQtsOwnDialog(dialog) || !expectsTyping(dialog))
        return;
    const QVariant noted = dialog->property(kNamedDefault);
    // Falls back to the current default when no button box noted one, for example in a dialog with
    // plain push buttons only.
    QPointer<QObject> named = noted.isValid() ? noted.value<QObject *>() : defaultButton(dialog);
    const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        // Not auto-default either, or the dialog would pick one as it shows.
        button->setAutoDefault(false);
        // Only the named button ends up default; with a null name none is, so Enter in a box does
        // what that box does.
        button->setDefault(button == named);
    }
    dialog->setProperty(kRuled, true);
}

} // namespace

// The filter is parented to the application object, so it lasts as long as the application and
// sees events sent to every object.
void DialogDefaultButton::install() {
    QCoreApplication *application = QCoreApplication::instance();
    application->installEventFilter(new DialogDefaultButton(application));
}

bool DialogDefaultButton::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Show) {
        if (auto *box = qobject_cast<QDialogButtonBox *>(watched))
            noteNamedDefault(box);
        else if (auto *dialog = qobject_cast<QDialog *>(watched))
            applyRule(dialog);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *button = qobject_cast<QPushButton *>(watched);
        // Enter on the default button is left to Qt's own handling; only a focused button that is
        // not the default is pressed here.
        if (button && (key == Qt::Key_Return || key == Qt::Key_Enter) && !button->isDefault()) {
            if (QDialog *dialog = dialogOf(button); dialog && dialog->property(kRuled).toBool()) {
                button->click();
                // Consumed so the key does not travel on to the dialog, which would press its
                // default button as well.
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

namespace {

// Every dialog of the program, and of the tests, follows the rule from the start.
void installDialogDefaultButton() {
    // Q_COREAPP_STARTUP_FUNCTION runs this as the core application is constructed, before any
    // dialog can show.
    DialogDefaultButton::install();
}
Q_COREAPP_STARTUP_FUNCTION(installDialogDefaultButton)

} // namespace
