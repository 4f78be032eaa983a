#include "data/table/Transaction.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {

struct OpenTransaction {
    int depth = 0;
    bool doomed = false;
    QList<std::function<void()>> whenCommitted;
};

// A connection is used only by the thread that opened it, so each thread keeps its own.
QHash<QString, OpenTransaction> &openTransactions() {
    thread_local QHash<QString, OpenTransaction> open;
    return open;
}

} // namespace

const QString Transaction::kAbandoned =
    QStringLiteral("The changes were rolled back because a part of the save failed.");

Transaction::Transaction(QSqlDatabase db) : m_db(db), m_connection(db.connectionName()) {
    OpenTransaction &open = openTransactions()[m_connection];
    if (open.depth == 0) {
        if (!m_db.transaction()) {
            openTransactions().remove(m_connection);
            return;
        }
        m_outermost = true;
        open.doomed = false;
    }
    ++open.depth;
    m_tracked = true;
}

Transaction::~Transaction() {
    if (m_tracked && !m_finished)
        rollback();
}

void Transaction::finish(bool committed) {
    m_finished = true;
    auto open = openTransactions().find(m_connection);
    if (!committed)
        open->doomed = true;
    if (--open->depth == 0)
        openTransactions().erase(open);
}

bool Transaction::commit() {
    if (!m_tracked)
        return true;
    if (m_finished)
        return false;
    if (!m_outermost) {
        finish(true);
        return true;
    }
    const bool doomed = openTransactions().value(m_connection).doomed;
    if (doomed) {
        m_errorText = kAbandoned;
        m_db.rollback();
        finish(false);
        return false;
    }
    if (!m_db.commit()) {
        m_errorText = m_db.lastError().text();
        m_db.rollback();
        finish(false);
        return false;
    }
    const QList<std::function<void()>> actions =
        openTransactions().value(m_connection).whenCommitted;
    finish(true);
    for (const auto &action : actions)
        action();
    return true;
}

void Transaction::whenCommitted(const std::function<void()> &action) {
    if (!m_tracked || m_finished) {
        action();
        return;
    }
    openTransactions()[m_connection].whenCommitted.append(action);
}

void Transaction::rollback() {
    if (!m_tracked || m_finished)
        return;
    if (m_outermost)
        m_db.rollback();
    finish(false);
}

Transaction::Savepoint::Savepoint(QSqlDatabase db)
    : m_db(db),
      m_name(QStringLiteral("part_%1").arg(openTransactions().value(db.connectionName()).depth)) {
    const auto open = openTransactions().constFind(m_db.connectionName());
    if (open == openTransactions().constEnd() || open->depth == 0)
        return;
    m_doomedBefore = open->doomed;
    m_actionsBefore = open->whenCommitted.size();
    m_open = run(QStringLiteral("SAVEPOINT ") + m_name);
}

Transaction::Savepoint::~Savepoint() {
    if (m_open)
        rollback();
}

bool Transaction::Savepoint::run(const QString &statement) {
    QSqlQuery query(m_db);
    return query.exec(statement);
}

bool Transaction::Savepoint::release() {
    if (!m_open)
        return false;
    m_open = false;
    if (run(QStringLiteral("RELEASE SAVEPOINT ") + m_name))
        return true;
    openTransactions()[m_db.connectionName()].doomed = true;
    return false;
}

void Transaction::Savepoint::rollback() {
    if (!m_open)
        return;
    m_open = false;
    OpenTransaction &open = openTransactions()[m_db.connectionName()];
    if (run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name) &&
        run(QStringLiteral("RELEASE SAVEPOINT ") + m_name)) {
        open.doomed = m_doomedBefore;
        open.whenCommitted.resize(qMin(open.whenCommitted.size(), m_actionsBefore));
    } else {
        open.doomed = true;
    }
}
