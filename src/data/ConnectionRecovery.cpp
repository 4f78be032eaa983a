#include "data/ConnectionRecovery.h"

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

} // namespace

void setInTransaction(const QString &connectionName, bool inside) {
    if (inside)
        inTransaction().insert(connectionName);
    else
        inTransaction().remove(connectionName);
}

QString failureText(const QSqlError &error) {
    // SQLite's busy codes (5 and its extended forms; PostgreSQL's are five-character states):
    // the wait for another workstation ran out.
    const QString code = error.nativeErrorCode();
    if (code.size() < 5 && code.toInt() % 256 == 5)
        return StoreBusyWait::busyText(StoreBusyWait::lastLimitMs());
    return error.text().trimmed().isEmpty() ? kConnectionLost : error.text();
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

bool recover(const QSqlDatabase &db, QString *errorText) {
    if (!isBroken(db))
        return true;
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
    return reopener(errorText);
}

} // namespace ConnectionRecovery
