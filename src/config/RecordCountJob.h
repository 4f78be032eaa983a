#pragma once

#include "data/DatabaseSettings.h"

#include <QObject>

#include <atomic>

class QThread;

// Counts the rows of the chosen "Table Records" pages on a worker thread, so the window keeps
// painting and can stop it. Each page counts over its own connection to its database, opened and
// closed on the worker. A table that cannot be counted is reported and the others are still
// counted. Signals arrive on the thread that owns the job.
class RecordCountJob : public QObject {
    Q_OBJECT

public:
    explicit RecordCountJob(const DatabaseSettings &settings, QObject *parent = nullptr);
    ~RecordCountJob() override; // stops the counting and waits for the worker

    // Counts the pages (indexes into recordCountPages()) in order; false while a count runs.
    bool start(const QList<int> &pages);
    // Stops after the statement that is running; finished() follows.
    void cancel();
    bool isRunning() const;

signals:
    void pageStarted(int page);
    void rowStarted(int page, int row);
    void rowCounted(int page, int row, qint64 count);
    // row is -1 when the page's database could not be reached.
    void rowFailed(int page, int row, const QString &errorText);
    void pageFinished(int page);
    void finished(bool cancelled);

private:
    void countPages(const QList<int> &pages);
    void countPage(int page);
    void stopWorker();

    DatabaseSettings m_settings;
    QThread *m_worker = nullptr;
    std::atomic_bool m_cancelled = false;
};
