/*
 * Shows a tooltip-style label and a wait cursor while StoreBusyWait reports a wait, and removes
 * both once the reports stop. The constructor registers this object as the observer and the
 * destructor unregisters it. Each call to waiting on the GUI thread restarts m_lastCall, and the
 * first call also creates the label and starts the polling timer. hideWhenOver then runs every
 * kOverAfterMs and tears down only when no report came within that span.
 */
#include "data/ui/StoreWaitNotice.h"

#include <QApplication>
#include <QLabel>
#include <QThread>

namespace {

// The wait is told some times a second; a pause longer than this means it is over.
constexpr int kOverAfterMs = 150;

} // namespace

StoreWaitNotice::StoreWaitNotice() {
    m_over.setInterval(kOverAfterMs);
    connect(&m_over, &QTimer::timeout, this, &StoreWaitNotice::hideWhenOver);
    StoreBusyWait::setObserver(this);
}

StoreWaitNotice::~StoreWaitNotice() {
    StoreBusyWait::setObserver(nullptr);
    delete m_notice;
}

// Whole seconds, truncated: 2500 ms of a 10000 ms limit reads "2 of at most 10 seconds".
QString StoreWaitNotice::text(int elapsedMs, int limitMs) {
    return QStringLiteral("Another workstation is saving. Waiting for the database... "
                          "(%1 of at most %2 seconds)")
        .arg(elapsedMs / 1000)
        .arg(limitMs / 1000);
}

void StoreWaitNotice::waiting(int elapsedMs, int limitMs) {
    // Reports from other threads are dropped, since the label and cursor may only be touched from
    // the GUI thread.
    if (QThread::currentThread() != qApp->thread())
        return;
    m_lastCall.start();
    if (!m_notice) {
        m_notice = new QLabel;
        m_notice->setWindowFlags(Qt::ToolTip);
        m_notice->setMargin(12);
        // Set once per notice, and paired with the single restoreOverrideCursor in hideWhenOver.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_over.start();
    }
    m_notice->setText(text(elapsedMs, limitMs));
    m_notice->adjustSize();
    if (QWidget *window = QApplication::activeWindow())
        m_notice->move(window->geometry().center() - m_notice->rect().center());
    m_notice->show();
    // Repaints only: a key pressed meanwhile waits for the save to finish.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void StoreWaitNotice::hideWhenOver() {
    if (m_lastCall.isValid() && m_lastCall.elapsed() < kOverAfterMs)
        return;
    m_over.stop();
    delete m_notice;
    QApplication::restoreOverrideCursor();
}
