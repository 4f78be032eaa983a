/*
 * Prints the notice once per wait, taking a drop in elapsed time, or no earlier call, as a new
 * wait.
 */
#include "cli/ConsoleWaitNotice.h"

#include <cstdio>

void ConsoleWaitNotice::waiting(int elapsedMs, int limitMs) {
    // A new wait starts again from nothing.
    const bool newWait = elapsedMs < m_lastElapsedMs || m_lastElapsedMs == 0;
    m_lastElapsedMs = elapsedMs;
    if (newWait)
        std::fprintf(stderr,
                     "Another workstation is saving: waiting for the database (at most %d s)...\n",
                     limitMs / 1000);
}
