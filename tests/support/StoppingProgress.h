#pragma once

#include "core/Progress.h"

// Asks to stop at the given step (1 for the first), as a user pressing Cancel.
class StoppingProgress : public NullProgress {
public:
    explicit StoppingProgress(int stopAtStep = 1) : m_stopAtStep(stopAtStep) {}
    bool step(qint64) override { return ++m_steps < m_stopAtStep; }

private:
    int m_stopAtStep;
    int m_steps = 0;
};
