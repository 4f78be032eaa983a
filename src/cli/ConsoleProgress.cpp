/*
 * start keeps the status and total and checks once whether standard error is a terminal; step
 * never asks to stop.
 */
#include "cli/ConsoleProgress.h"

#include <cstdio>
#include <unistd.h>

void ConsoleProgress::start(const QString &status, qint64 total) {
    m_status = status;
    m_total = total;
    m_lastPercent = -1;
    m_terminal = isatty(fileno(stderr));
    step(0);
}

bool ConsoleProgress::step(qint64 done) {
    if (!m_terminal || m_total <= 0)
        return true;
    // Whole percent: 250 of 1000 gives 25, and further steps within 25% print nothing.
    const int percent = int(done * 100 / m_total);
    if (percent != m_lastPercent) {
        m_lastPercent = percent;
        std::fprintf(stderr, "\r%s %3d%%", qPrintable(m_status), percent);
        std::fflush(stderr);
    }
    return true;
}

void ConsoleProgress::finish() {
    if (m_terminal)
        std::fprintf(stderr, "\r%s done\n", qPrintable(m_status));
}
