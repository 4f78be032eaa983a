/*
 * Runs the counts on a QThread that start creates and stopWorker joins and deletes. cancel only
 * raises an atomic flag, which the worker checks before each page and each table. countPage opens
 * one connection per page, runs one count statement per row and reports each outcome by signal, so
 * a failing table does not stop the rest.
 */
#include "config/RecordCountJob.h"

#include "config/RecordCountPages.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"

#include <QThread>

RecordCountJob::RecordCountJob(const DatabaseSettings &settings, QObject *parent)
    : QObject(parent), m_settings(settings) {}

RecordCountJob::~RecordCountJob() {
    stopWorker();
}

bool RecordCountJob::start(const QList<int> &pages) {
    if (isRunning())
        return false;
    // Joins and frees the previous thread, already finished since isRunning was false; stopWorker
    // raises the flag, so the flag is cleared after it.
    stopWorker();
    m_cancelled = false;
    m_worker = QThread::create([this, pages] { countPages(pages); });
    // With this as context the lambda runs on the job's thread and reads the flag only then, so
    // finished reports true whenever the flag was raised, even after the last table.
    connect(m_worker, &QThread::finished, this, [this] { emit finished(m_cancelled); });
    m_worker->start();
    return true;
}

void RecordCountJob::cancel() {
    m_cancelled = true;
}

bool RecordCountJob::isRunning() const {
    return m_worker && m_worker->isRunning();
}

void RecordCountJob::stopWorker() {
    if (!m_worker)
        return;
    m_cancelled = true;
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
}

void RecordCountJob::countPages(const QList<int> &pages) {
    for (int page : pages) {
        if (m_cancelled)
            return;
        countPage(page);
    }
}

void RecordCountJob::countPage(int page) {
    const RecordCountPage &definition = recordCountPages().at(page);
    emit pageStarted(page);
    const QString name =
        QStringLiteral("CoRecord%1_%2").arg(aliasName(definition.alias)).arg(quintptr(this), 0, 16);
    DatabaseConnection connection(name, definition.alias, m_settings);
    if (!connection.isOpen()) {
        emit rowFailed(page, -1, connection.errorText());
        return;
    }
    SqlRunner runner(connection.database());
    for (int row = 0; row < definition.rows.size(); ++row) {
        if (m_cancelled)
            return;
        const QString &table = definition.rows.at(row).table;
        emit rowStarted(page, row);
        const SqlRow result = runner.firstRow(recordCountQuery(table));
        if (result.ok && result.found)
            emit rowCounted(page, row, result.value(0).toLongLong());
        else
            emit rowFailed(page, row, runner.lastErrorText());
    }
    emit pageFinished(page);
}
