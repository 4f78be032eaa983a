#include "data/ConnectionRecovery.h"

#include "data/DbError.h"
#include "data/NativeHandle.h"
#include "data/StoreBusyWait.h"

#include <QHash>
#include <QMutex>
#include <QSet>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace ConnectionRecovery {

const QString kConnectionLost = QStringLiteral("The connection to the database was lost.");

namespace {

// Connections belong to one thread each, but the registry is shared by every thread.
QMutex registryLock;
QHash<QString, Reopener> &reopeners() {
    static QHash<QString, Reopener> registry;
    return registry;
}

QSet<QString> &inTransaction() {
    thread_local QSet<QString> names;
    return names;
}

QHash<QString, QString> &failedTransactions() {
    thread_local QHash<QString, QString> texts;
    return texts;
}

// Per connection, what lets go of its session, by owner.
QHash<QString, QHash<const void *, std::function<void()>>> &sessionHolders() {
    thread_local QHash<QString, QHash<const void *, std::function<void()>>> holders;
    return holders;
}

// A session the server ended while the connection was idle has left its last message and the end
// of the stream on the socket; reading them (without waiting) marks the connection bad.
void readWhatArrived(const QSqlDatabase &db) {
    PGconn *connection = postgresHandle(db);
    for (int read = 0; connection && read < 2 && PQstatus(connection) == CONNECTION_OK; ++read) {
        if (!PQconsumeInput(connection))
            break;
    }
}

bool reopen(const QSqlDatabase &db, QString *errorText) {
    if (inTransaction().contains(db.connectionName())) {
        *errorText = kConnectionLost;
        return false;
    }
    Reopener reopener;
    {
        QMutexLocker locker(&registryLock);
        reopener = reopeners().value(db.connectionName());
    }
    if (!reopener) {
        *errorText = kConnectionLost;
        return false;
    }
    // Statements prepared on the old session go with it, while it is still the connection's.
    const auto holders = sessionHolders().value(db.connectionName());
    for (const auto &letGo : holders)
        letGo();
    return reopener(errorText);
}

} // namespace

void setInTransaction(const QString &connectionName, bool inside) {
    if (inside)
        inTransaction().insert(connectionName);
    else
        inTransaction().remove(connectionName);
}

bool markFailedTransaction(const QString &connectionName, const QString &errorText) {
    if (failedTransactions().contains(connectionName))
        return false;
    failedTransactions().insert(connectionName, errorText);
    return true;
}

void clearFailedTransaction(const QString &connectionName) {
    failedTransactions().remove(connectionName);
}

QString failureText(const QSqlError &error) {
    // SQLite's busy codes (5 and its extended forms) and PostgreSQL's lock timeout (55P03): the
    // wait for another workstation ran out.
    const QString code = error.nativeErrorCode();
    if ((code.size() < 5 && code.toInt() % 256 == 5) || code == QLatin1String("55P03"))
        return StoreBusyWait::busyText(StoreBusyWait::lastLimitMs());
    // The server's farewell (57P01 ...) says less to the user than that the connection is gone.
    if (error.text().trimmed().isEmpty() || classifyDbError(error) == DbErrorKind::ConnectionLost)
        return kConnectionLost;
    return error.text();
}

bool isBroken(const QSqlDatabase &db) {
    if (!db.isOpen())
        return true;
    if (db.driverName() != QLatin1String("QPSQL"))
        return false;
    const PGconn *connection = postgresHandle(db);
    return connection && PQstatus(connection) == CONNECTION_BAD;
}

bool engineInTransaction(const QSqlDatabase &db) {
    // A server connection still streaming a result reports no transaction state: this
    // program's own transactions are known without asking it.
    if (inTransaction().contains(db.connectionName()))
        return true;
    if (sqlite3 *connection = sqliteHandle(db))
        return !sqlite3_get_autocommit(connection);
    if (const PGconn *connection = postgresHandle(db))
        return PQtransactionStatus(connection) == PQTRANS_INTRANS ||
               PQtransactionStatus(connection) == PQTRANS_INERROR;
    return false;
}

void registerReopener(const QString &connectionName, const Reopener &reopener) {
    QMutexLocker locker(&registryLock);
    reopeners().insert(connectionName, reopener);
}

void unregisterReopener(const QString &connectionName) {
    QMutexLocker locker(&registryLock);
    reopeners().remove(connectionName);
}

void whenSessionEnds(const QString &connectionName, const void *owner,
                     const std::function<void()> &letGo) {
    sessionHolders()[connectionName].insert(owner, letGo);
}

void forgetSessionEnd(const QString &connectionName, const void *owner) {
    const auto holders = sessionHolders().find(connectionName);
    if (holders == sessionHolders().end())
        return;
    holders->remove(owner);
    if (holders->isEmpty())
        sessionHolders().erase(holders);
}

bool readyForStatement(const QSqlDatabase &db, QString *errorText) {
    StoreBusyWait::statementOn(db);
    const auto failed = failedTransactions().constFind(db.connectionName());
    if (failed != failedTransactions().constEnd()) {
        *errorText = *failed;
        return false;
    }
    // Inside a transaction a dropped connection cannot be helped: the statement fails by itself.
    if (inTransaction().contains(db.connectionName()))
        return true;
    readWhatArrived(db);
    return recover(db, errorText);
}

bool reopenedAfter(const QSqlDatabase &db, const QSqlError &error, QString *errorText) {
    if (inTransaction().contains(db.connectionName()) ||
        failedTransactions().contains(db.connectionName()))
        return false;
    // The server's last words may come before the end of the stream is seen.
    readWhatArrived(db);
    if (!isBroken(db) && classifyDbError(error) != DbErrorKind::ConnectionLost)
        return false;
    return reopen(db, errorText);
}

bool recover(const QSqlDatabase &db, QString *errorText) {
    if (!isBroken(db))
        return true;
    return reopen(db, errorText);
}

} // namespace ConnectionRecovery
