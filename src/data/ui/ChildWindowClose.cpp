/*
 * Closes the MDI frame around a window when it has one, else the window.
 */
#include "data/ui/ChildWindowClose.h"

#include <QMdiSubWindow>

void closeChildWindow(QWidget *window) {
    if (auto *subWindow = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        subWindow->close();
    else
        window->close();
}
