/*
 * Wraps a database transaction so that nested Transaction objects on one connection share a single
 * engine transaction, tracked per thread by connection name. The outermost object begins it and
 * commits or rolls it back, while inner ones only change the shared depth; any of them rolling
 * back dooms the whole, so the outermost commit rolls back with kAbandoned. Actions given to
 * whenCommitted wait for the outermost commit and run only after it succeeds. A Savepoint lets one
 * part fail alone: rolling it back restores the doomed flag and drops the actions queued since it
 * was set.
 */
#include "data/table/Transaction.h"

#include "data/ConnectionRecovery.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// depth counts the live tracked Transactions; doomed marks that some level rolled back;
// whenCommitted holds the actions waiting for the outermost commit.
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

namespace {

// A transaction that will write takes the store's write lock at once (SQLite: BEGIN IMMEDIATE),
// so it waits its turn behind another workstation's save instead of failing when, having read,
// it first tries to write.
bool begin(QSqlDatabase &db, Transaction::Mode mode, QSqlError *error) {
    // Other drivers and read-only use take the driver's own begin. error must point to a
    // QSqlError, which receives the failure.
    if (db.driverName() != QLatin1String("QSQLITE") || mode == Transaction::Mode::ReadOnly) {
        if (db.transaction())
            return true;
        *error = db.lastError();
        return false;
    }
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return true;
    *error = query.lastError();
    return false;
}

} // namespace

Transaction::Transaction(QSqlDatabase db, Mode mode)
    : m_db(db), m_connection(db.connectionName()), m_mode(mode) {
    // operator[] creates the entry, with depth 0, for the first transaction on this connection.
    OpenTransaction &open = openTransactions()[m_connection];
    if (open.depth == 0) {
        // If the engine already has a transaction begun outside this class, this object stays
        // untracked: commit returns true, rollback does nothing and whenCommitted runs actions at
        // once.
        if (ConnectionRecovery::engineInTransaction(m_db)) {
            openTransactions().remove(m_connection);
            return;
        }
        // A connection the server dropped is opened again before the transaction begins. One
        // that cannot begin keeps every statement off the connection until it ends, so none
        // runs (and commits) outside it.
        QString errorText;
        QSqlError error;
        const bool ready = ConnectionRecovery::readyForStatement(m_db, &errorText);
        bool begun = ready && begin(m_db, m_mode, &error);
        // A failed begin is retried once, and only when ConnectionRecovery reopened the
        // connection.
        if (ready && !begun && ConnectionRecovery::reopenedAfter(m_db, error, &errorText))
            begun = begin(m_db, m_mode, &error);
        // A failed object is untracked, so the shared depth is left as it was and commit returns
        // false.
        if (!begun) {
            openTransactions().remove(m_connection);
            m_failed = true;
            m_errorText = errorText.isEmpty() ? ConnectionRecovery::failureText(error) : errorText;
            m_keepsStatementsOff =
                ConnectionRecovery::markFailedTransaction(m_connection, m_errorText);
            return;
        }
        ConnectionRecovery::setInTransaction(m_connection, true);
        m_outermost = true;
        open.doomed = false;
    }
    // Every tracked object, outer or inner, adds one to the depth, and finish takes it back.
    ++open.depth;
    m_tracked = true;
}

bool Transaction::isOpenOn(const QSqlDatabase &db) {
    return openTransactions().contains(db.connectionName());
}

Transaction::~Transaction() {
    // An object destroyed before commit rolls back, which dooms the shared transaction if the
    // object is inner.
    if (m_tracked && !m_finished)
        rollback();
    if (m_keepsStatementsOff)
        ConnectionRecovery::clearFailedTransaction(m_connection);
}

void Transaction::finish(bool committed) {
    m_finished = true;
    // finish is only reached for a tracked, unfinished object, so the entry exists.
    auto open = openTransactions().find(m_connection);
    if (!committed)
        open->doomed = true;
    // The last object to finish removes the entry, so a later Transaction begins afresh.
    if (--open->depth == 0) {
        openTransactions().erase(open);
        ConnectionRecovery::setInTransaction(m_connection, false);
    }
}

bool Transaction::commit() {
    if (m_failed)
        return false;
    if (!m_tracked)
        return true;
    if (m_finished)
        return false;
    // An inner commit only leaves the depth; the outermost commit decides the outcome.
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
        m_errorText = ConnectionRecovery::failureText(m_db.lastError());
        m_db.rollback();
        finish(false);
        return false;
    }
    // The actions are copied before finish erases the entry and run after it, so a Transaction
    // opened inside an action begins a new engine transaction.
    const QList<std::function<void()>> actions =
        openTransactions().value(m_connection).whenCommitted;
    finish(true);
    for (const auto &action : actions)
        action();
    return true;
}

void Transaction::whenCommitted(const std::function<void()> &action) {
    // A failed transaction drops the action. Without a pending transaction of its own (untracked
    // or finished), the object runs the action at once.
    if (m_failed)
        return;
    if (!m_tracked || m_finished) {
        action();
        return;
    }
    openTransactions()[m_connection].whenCommitted.append(action);
}

void Transaction::rollback() {
    if (!m_tracked || m_finished)
        return;
    // Only the outermost object rolls back the engine; an inner rollback dooms the shared
    // transaction for the outermost commit.
    if (m_outermost)
        m_db.rollback();
    finish(false);
}

Transaction::Savepoint::Savepoint(QSqlDatabase db)
    : m_db(db),
      m_name(QStringLiteral("part_%1").arg(openTransactions().value(db.connectionName()).depth)) {
    const auto open = openTransactions().constFind(m_db.connectionName());
    // Without an open tracked transaction on this connection, the savepoint stays closed and does
    // nothing.
    if (open == openTransactions().constEnd() || open->depth == 0)
        return;
    // The doomed flag and the action count are kept so that rollback can restore them.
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
    if (query.exec(statement))
        return true;
    m_errorText = ConnectionRecovery::failureText(query.lastError());
    return false;
}

bool Transaction::Savepoint::release() {
    if (!m_open)
        return false;
    m_open = false;
    if (run(QStringLiteral("RELEASE SAVEPOINT ") + m_name))
        return true;
    // A release that fails dooms the whole transaction, so its outermost commit rolls back.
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
        // Back to the state at the savepoint: rollbacks inside the part no longer doom the whole,
        // and actions queued since the savepoint are dropped.
        open.doomed = m_doomedBefore;
        open.whenCommitted.resize(qMin(open.whenCommitted.size(), m_actionsBefore));
    } else {
        // If the engine could not return to the savepoint, the transaction is doomed instead.
        open.doomed = true;
    }
}
