#pragma once

#include "data/StoreBusyWait.h"

// Says once on standard error when a scheduled job waits for another workstation's save, so a
// job that seems to hang tells why.
class ConsoleWaitNotice : public StoreBusyWait::Observer {
public:
    ConsoleWaitNotice() { StoreBusyWait::setObserver(this); }
    ~ConsoleWaitNotice() override { StoreBusyWait::setObserver(nullptr); }

    void waiting(int elapsedMs, int limitMs) override;

private:
    int m_lastElapsedMs = 0;
};
