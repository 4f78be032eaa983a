#include "data/ui/DialogFit.h"

#include "data/ui/QtOwnDialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QTimer>

namespace {

const char *const kFitted = "quorvelFitted";

// Within the screen's free area, its frame included once the frame is known.
void keepOnScreen(QDialog *dialog) {
    const QRect room = dialog->screen()->availableGeometry();
    const QSize frame = dialog->frameGeometry().size() - dialog->size();
    const QSize most = room.size() - frame;
    if (dialog->width() > most.width() || dialog->height() > most.height())
        dialog->resize(dialog->size().boundedTo(most));
    const QRect placed = dialog->frameGeometry();
    const int left = qBound(room.left(), placed.left(), room.right() - placed.width() + 1);
    const int top = qBound(room.top(), placed.top(), room.bottom() - placed.height() + 1);
    if (left != placed.left() || top != placed.top())
        dialog->move(left, top);
}

void fit(QDialog *dialog) {
    if (dialog->property(kFitted).toBool() || isQtsOwnDialog(dialog))
        return;
    dialog->setProperty(kFitted, true);
    const QSize wanted = dialog->sizeHint().expandedTo(dialog->size());
    if (wanted != dialog->size())
        dialog->resize(wanted);
    keepOnScreen(dialog);
    // The frame is known once the window is up.
    QTimer::singleShot(0, dialog, [dialog] { keepOnScreen(dialog); });
}

} // namespace

void DialogFit::install() {
    QCoreApplication *application = QCoreApplication::instance();
    application->installEventFilter(new DialogFit(application));
}

bool DialogFit::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Show) {
        if (auto *dialog = qobject_cast<QDialog *>(watched); dialog && dialog->isWindow())
            fit(dialog);
    }
    return QObject::eventFilter(watched, event);
}

namespace {

// Every dialog of the program, and of the tests, follows the rule from the start.
void installDialogFit() {
    DialogFit::install();
}
Q_COREAPP_STARTUP_FUNCTION(installDialogFit)

} // namespace
