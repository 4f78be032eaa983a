/*
 * Runs counts on a thread of its own. count() records each request as the latest and queues a call
 * to the thread's object. That call skips the request if a newer one has come, counts through the
 * worker's own connection, and emits counted() only if the request is still the latest. On
 * destruction, the worker is deleted in that thread, where its connection lives.
 */
#include "data/table/BackgroundCount.h"

#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"

#include <memory>

// Lives in the counting thread, which alone opens, uses and closes its connection.
class CountWorker {
public:
    explicit CountWorker(const QString &likeName) : m_likeName(likeName) {}

    QList<qint64> count(const BoundSql &statement) {
        if (!m_connection)
            m_connection =
                DatabaseConnection::openLike(m_likeName, m_likeName + QStringLiteral("-count"));
        if (!m_connection || !m_connection->isOpen())
            return {};
        return BackgroundCount::countNow(m_connection->database(), statement);
    }

private:
    QString m_likeName;
    std::unique_ptr<DatabaseConnection> m_connection;
};

BackgroundCount::BackgroundCount(const QSqlDatabase &like, QObject *parent)
    : QObject(parent), m_worker(new CountWorker(like.connectionName())) {
    m_thread.setObjectName(QStringLiteral("count"));
    m_inThread.moveToThread(&m_thread);
    m_thread.start();
}

BackgroundCount::~BackgroundCount() {
    // With m_latest at -1, queued counts for any other request return without counting, and a
    // count under way emits nothing.
    m_latest = -1;
    // The connection closes in the thread that opened it, after any count under way.
    CountWorker *worker = m_worker;
    QMetaObject::invokeMethod(
        &m_inThread, [worker] { delete worker; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QList<qint64> BackgroundCount::countNow(QSqlDatabase db, const BoundSql &statement) {
    const SqlRow row = SqlRunner(db).firstRow(statement.text, statement.values);
    QList<qint64> counts;
    // A row not found gives no counts, which counted() passes on as a failed count.
    for (int i = 0; row.found && i < row.values.size(); ++i)
        counts.append(row.value(i).toLongLong());
    return counts;
}

void BackgroundCount::count(int request, const BoundSql &statement) {
    m_latest = request;
    QMetaObject::invokeMethod(&m_inThread, [this, request, statement] {
        if (m_latest != request)
            return;
        const QList<qint64> counts = m_worker->count(statement);
        if (m_latest == request)
            emit counted(request, counts);
    });
}
