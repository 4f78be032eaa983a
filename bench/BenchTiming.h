#pragma once

#include <QElapsedTimer>
#include <QList>

#include <algorithm>
#include <functional>
#include <sys/resource.h>

// What every benchmark measures the same way: the median of a few runs, and the peak memory.
namespace BenchTiming {

constexpr int kRuns = 7;

// The median time of the work in milliseconds; before runs untimed ahead of each run.
inline double medianMs(const std::function<void()> &work,
                       const std::function<void()> &before = {}) {
    QList<double> times;
    for (int run = 0; run < kRuns; ++run) {
        if (before)
            before();
        QElapsedTimer timer;
        timer.start();
        work();
        times.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times.at(kRuns / 2);
}

// The median of times a shell reported for the same runs.
inline double median(QList<double> times) {
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

inline long maxRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace BenchTiming
