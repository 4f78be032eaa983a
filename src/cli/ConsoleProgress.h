#pragma once

#include "core/Progress.h"

// A percentage line on the terminal, redrawn in place; silent when output is not a terminal.
class ConsoleProgress : public Progress {
public:
    void start(const QString &status, qint64 total) override;
    bool step(qint64 done) override;
    void finish() override;

private:
    QString m_status;
    qint64 m_total = 0;
    int m_lastPercent = -1;
    bool m_terminal = false;
};
