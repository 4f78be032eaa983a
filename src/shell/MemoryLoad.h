#pragma once

#include <QByteArray>

// The machine's memory load in percent, as the main window's gauge shows it.
class MemoryLoad {
public:
    // From the text of /proc/meminfo: the share of MemTotal that is not MemAvailable; -1 when
    // the text lacks either.
    static int fromMeminfo(const QByteArray &meminfo);
    static int current();
};
