#include "data/StoreBusyWait.h"

#include "data/NativeHandle.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QSqlQuery>
#include <QThread>

#include <sqlite3.h>

#include <atomic>
#include <memory>

namespace {

std::atomic<StoreBusyWait::Observer *> currentObserver{nullptr};

// One connection's wait: a statement that waits while another connection's statement waits (a
// repaint during the wait runs one) keeps its own clock.
struct Wait {
    int limitMs = 0;
    QElapsedTimer clock;
};

QMutex waitsLock;
QHash<QString, std::shared_ptr<Wait>> &waits() {
    static QHash<QString, std::shared_ptr<Wait>> byConnection;
    return byConnection;
}

thread_local int waitLimitMs = 0;

// Only the first tenths of a second pass unnoticed: a save that waits longer is told about.
constexpr int kQuietMs = 300;

// SQLite calls this with count 0 when a statement first finds the store busy; returning 0 gives
// up with SQLITE_BUSY.
int onBusy(void *state, int count) {
    Wait &wait = *static_cast<Wait *>(state);
    if (count == 0)
        wait.clock.start();
    waitLimitMs = wait.limitMs;
    const qint64 elapsed = wait.clock.elapsed();
    if (wait.limitMs > 0 && elapsed >= wait.limitMs)
        return 0;
    if (elapsed >= kQuietMs) {
        if (StoreBusyWait::Observer *observer = currentObserver.load())
            observer->waiting(int(elapsed), wait.limitMs);
    }
    QThread::msleep(count < 10 ? 5 : 25);
    return 1;
}

} // namespace

void StoreBusyWait::setObserver(Observer *observer) {
    currentObserver.store(observer);
}

bool StoreBusyWait::install(const QSqlDatabase &db, int limitMs) {
    auto wait = std::make_shared<Wait>();
    wait->limitMs = limitMs;
    bool installed = false;
    if (sqlite3 *connection = sqliteHandle(db)) {
        installed = sqlite3_busy_handler(connection, onBusy, wait.get()) == SQLITE_OK;
    } else {
        // A row lock another session holds is waited for as long, then refused (55P03).
        QSqlQuery query(db);
        installed = query.prepare(QStringLiteral("SELECT set_config('lock_timeout', ?, false)"));
        query.addBindValue(QString::number(limitMs));
        installed = installed && query.exec();
    }
    if (installed) {
        const QMutexLocker lock(&waitsLock);
        waits().insert(db.connectionName(), wait);
    }
    return installed;
}

void StoreBusyWait::uninstall(const QString &connectionName) {
    const QMutexLocker lock(&waitsLock);
    waits().remove(connectionName);
}

QString StoreBusyWait::busyText(int limitMs) {
    if (limitMs <= 0)
        return QStringLiteral("The store is busy: another workstation is saving. Please try "
                              "again in a moment.");
    return QStringLiteral("The store is busy: another workstation has been saving for more than "
                          "%1 seconds. Please try again in a moment.")
        .arg((limitMs + 999) / 1000);
}

void StoreBusyWait::statementOn(const QSqlDatabase &db) {
    const QMutexLocker lock(&waitsLock);
    if (const std::shared_ptr<Wait> wait = waits().value(db.connectionName()))
        waitLimitMs = wait->limitMs;
}

int StoreBusyWait::lastLimitMs() {
    return waitLimitMs;
}
