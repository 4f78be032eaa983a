#pragma once

#include "data/table/BoundSql.h"

#include <QObject>
#include <QSqlDatabase>
#include <QThread>

#include <atomic>

class CountWorker;

// Counts rows on a connection of its own, in a thread of its own, so a grid shows its first rows
// while the count runs. The connection is opened like the asker's (same store, same settings,
// same busy wait) when the first count is asked for. Only the latest request is counted: one
// that a newer request overtook before it started is dropped, and its answer never comes.
class BackgroundCount : public QObject {
    Q_OBJECT
public:
    explicit BackgroundCount(const QSqlDatabase &like, QObject *parent = nullptr);
    // Waits for a count under way to end.
    ~BackgroundCount() override;

    // Counts the rows of the statement (a SELECT of one or more counts); counted() answers with
    // request.
    void count(int request, const BoundSql &statement);
    // The statement's counts on the connection given, made at once; none when it fails.
    static QList<qint64> countNow(QSqlDatabase db, const BoundSql &statement);

signals:
    // The statement's counts, none when the count could not be made.
    void counted(int request, const QList<qint64> &counts);

private:
    QThread m_thread;
    QObject m_inThread; // runs the worker's calls in the thread
    CountWorker *m_worker;
    std::atomic<int> m_latest{0};
};
