#pragma once

#include "core/Progress.h"

class QLabel;
class QProgressBar;

// Progress shown in a window's own status line and bar; the window repaints after each step,
// and a stop the user asked for meanwhile ends the work at the next step.
class BarProgress : public Progress {
public:
    BarProgress(QLabel &status, QProgressBar &bar);

    void start(const QString &status, qint64 total) override;
    bool step(qint64 done) override;
    void finish() override;

    void setStatus(const QString &status);
    void requestStop() { m_stopRequested = true; }
    bool isRunning() const { return m_running; }

private:
    QLabel &m_status;
    QProgressBar &m_bar;
    bool m_stopRequested = false;
    bool m_running = false;
};
