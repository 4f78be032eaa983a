#include "data/ConnectionRecovery.h"

#include "data/StoreBusyWait.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSqlDriver>
#include <QVariant>

#include <algorithm>
#include <initializer_list>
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

namespace {

// The type name Qt gives the PostgreSQL driver's handle (the struct behind libpq's typedef).
const std::initializer_list<const char *> kPostgresHandle = {"pg_conn*", "PGconn*"};

// The driver's own connection, when the database is open on the driver that names this type.
template <typename Handle>
Handle *nativeHandle(const QSqlDatabase &db, std::initializer_list<const char *> typeNames) {
    if (!db.isOpen())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (std::none_of(typeNames.begin(), typeNames.end(),
                     [&](const char *name) { return qstrcmp(handle.typeName(), name) == 0; }))
        return nullptr;
    return *static_cast<Handle *const *>(handle.constData());
}

} // namespace

bool isBroken(const QSqlDatabase &db) {
    if (!db.isOpen())
        return true;
    if (db.driverName() != QLatin1String("QPSQL"))
        return false;
    const PGconn *connection = nativeHandle<PGconn>(db, kPostgresHandle);
    return connection && PQstatus(connection) == CONNECTION_BAD;
}

bool engineInTransaction(const QSqlDatabase &db) {
    if (sqlite3 *connection = nativeHandle<sqlite3>(db, {"sqlite3*"}))
        return !sqlite3_get_autocommit(connection);
    if (const PGconn *connection = nativeHandle<PGconn>(db, kPostgresHandle))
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
