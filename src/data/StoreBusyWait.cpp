#include "data/StoreBusyWait.h"

#include "data/NativeHandle.h"

#include <QElapsedTimer>
#include <QThread>

#include <sqlite3.h>

#include <atomic>

namespace {

std::atomic<StoreBusyWait::Observer *> currentObserver{nullptr};

// A statement waits on the thread that runs it, one at a time.
thread_local QElapsedTimer waitClock;
thread_local int waitLimitMs = 0;

// Only the first tenths of a second pass unnoticed: a save that waits longer is told about.
constexpr int kQuietMs = 300;

// SQLite calls this with count 0 when a statement first finds the store busy; returning 0 gives
// up with SQLITE_BUSY.
int onBusy(void *limit, int count) {
    const int limitMs = int(reinterpret_cast<qintptr>(limit));
    if (count == 0)
        waitClock.start();
    waitLimitMs = limitMs;
    const qint64 elapsed = waitClock.elapsed();
    if (elapsed >= limitMs)
        return 0;
    if (elapsed >= kQuietMs) {
        if (StoreBusyWait::Observer *observer = currentObserver.load())
            observer->waiting(int(elapsed), limitMs);
    }
    QThread::msleep(count < 10 ? 5 : 25);
    return 1;
}

} // namespace

void StoreBusyWait::setObserver(Observer *observer) {
    currentObserver.store(observer);
}

bool StoreBusyWait::install(const QSqlDatabase &db, int limitMs) {
    sqlite3 *connection = sqliteHandle(db);
    return connection &&
           sqlite3_busy_handler(connection, onBusy, reinterpret_cast<void *>(qintptr(limitMs))) ==
               SQLITE_OK;
}

QString StoreBusyWait::busyText(int limitMs) {
    if (limitMs <= 0)
        return QStringLiteral("The store is busy: another workstation is saving. Please try "
                              "again in a moment.");
    return QStringLiteral("The store is busy: another workstation has been saving for more than "
                          "%1 seconds. Please try again in a moment.")
        .arg((limitMs + 999) / 1000);
}

int StoreBusyWait::lastLimitMs() {
    return waitLimitMs;
}
