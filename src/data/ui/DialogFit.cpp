#include "data/ui/DialogFit.h"

#include "data/ui/QtOwnDialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>

namespace {

const char *const kFitted = "quorvelFitted";

void fit(QDialog *dialog) {
    if (dialog->property(kFitted).toBool() || isQtsOwnDialog(dialog))
        return;
    dialog->setProperty(kFitted, true);
    const QRect room = dialog->screen()->availableGeometry();
    const QSize wanted = dialog->sizeHint().expandedTo(dialog->size()).boundedTo(room.size());
    if (wanted != dialog->size())
        dialog->resize(wanted);
    QRect placed = dialog->geometry();
    placed.moveLeft(qBound(room.left(), placed.left(), room.right() - placed.width() + 1));
    placed.moveTop(qBound(room.top(), placed.top(), room.bottom() - placed.height() + 1));
    if (placed.topLeft() != dialog->geometry().topLeft())
        dialog->move(placed.topLeft() - (dialog->geometry().topLeft() - dialog->pos()));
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
