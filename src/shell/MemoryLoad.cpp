/*
 * Turns the text of /proc/meminfo into a whole percent of memory in use. current() reads the file
 * and hands its text to fromMeminfo(), and both return -1 when nothing can be measured.
 */
#include "shell/MemoryLoad.h"

#include <QFile>
#include <QList>

namespace {

// Returns the first number after the first line that starts with the name and a colon. For
// example, "MemTotal:  8000000 kB" gives 8000000. Returns -1 when no line matches.
qint64 field(const QList<QByteArray> &lines, const QByteArray &name) {
    for (const QByteArray &line : lines) {
        if (line.startsWith(name + ':')) {
            const QList<QByteArray> parts = line.mid(name.size() + 1).simplified().split(' ');
            return parts.isEmpty() ? -1 : parts.first().toLongLong();
        }
    }
    return -1;
}

} // namespace

// A non-numeric value reads as 0, so a MemTotal of 0 or below refuses as well as a missing line.
int MemoryLoad::fromMeminfo(const QByteArray &meminfo) {
    const QList<QByteArray> lines = meminfo.split('\n');
    const qint64 total = field(lines, "MemTotal");
    const qint64 available = field(lines, "MemAvailable");
    if (total <= 0 || available < 0)
        return -1;
    // Integer division truncates: MemTotal 8000000 and MemAvailable 2000000 give 6000000 * 100 /
    // 8000000 = 75.
    return int((total - available) * 100 / total);
}

int MemoryLoad::current() {
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return fromMeminfo(file.readAll());
}
