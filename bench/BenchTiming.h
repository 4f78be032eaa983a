#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QList>

#include <algorithm>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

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

// CPU seconds of this process, or of its finished children: on a machine shared with other
// work the wall time says more about the neighbours than about the code.
inline double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// CPU milliseconds a process has used so far, from /proc (a server process of this machine).
inline double processCpuMs(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // Fields after the command name (which may hold spaces): state is field 3, utime 14, stime 15.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) * 1000.0 / sysconf(_SC_CLK_TCK);
}

} // namespace BenchTiming
