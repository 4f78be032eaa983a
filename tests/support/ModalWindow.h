#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>

// Acts on a window of type T as soon as a modal loop shows it, then closes the window if the
// act left it open. A check that fails inside the act returns from it early; closing the window
// still ends the loop, so the test goes on to report the failure instead of waiting for ever.
// Record inside the act, assert after the loop returns.
//
// The watch ends with the act, with context (when given) or after watchFor, whichever comes
// first; a window that never shows is left for the test's own checks to notice.
template <typename T>
void whenShown(const std::function<void(T *)> &act, QObject *context = nullptr,
               std::chrono::milliseconds watchFor = std::chrono::minutes(2)) {
    auto *timer = new QTimer(context ? context : QCoreApplication::instance());
    const QDeadlineTimer deadline(watchFor);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act, deadline] {
        T *shown = qobject_cast<T *>(QApplication::activeModalWidget());
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *window = qobject_cast<T *>(widget); !shown && window && window->isVisible())
                shown = window;
        }
        if (!shown) {
            if (deadline.hasExpired())
                timer->deleteLater();
            return;
        }
        timer->stop();
        timer->deleteLater();
        const QPointer<QWidget> window(shown);
        act(shown);
        if (!window || !window->isVisible())
            return;
        if (auto *dialog = qobject_cast<QDialog *>(window.data()))
            dialog->reject();
        else
            window->close();
    });
    timer->start(10);
}
