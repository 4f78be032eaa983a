/*
 * Shows the Progress calls on a window's own label and bar, and the window sets the stop flag
 * through requestStop.
 */
#include "stock/variants/ui/BarProgress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

BarProgress::BarProgress(QLabel &status, QProgressBar &bar) : m_status(status), m_bar(bar) {}

void BarProgress::start(const QString &status, qint64 total) {
    m_stopRequested = false;
    m_running = true;
    setStatus(status);
    // A total of 0 still gets a range of 0..1, because a 0..0 range would make the bar show as
    // busy instead of empty.
    m_bar.setRange(0, int(qMax<qint64>(total, 1)));
    m_bar.setValue(0);
    m_bar.show();
    m_status.show();
}

bool BarProgress::step(qint64 done) {
    m_bar.setValue(int(done));
    // Processing events here lets a Stop click reach requestStop before the flag is read.
    QCoreApplication::processEvents();
    return !m_stopRequested;
}

void BarProgress::finish() {
    m_running = false;
    m_bar.hide();
    m_status.hide();
}

void BarProgress::setStatus(const QString &status) {
    m_status.setText(status);
}
