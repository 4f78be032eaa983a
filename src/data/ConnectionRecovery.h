#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <functional>

// What a failed statement tells the user, never an empty text, and the way back from a
// connection the server dropped (a restart, a terminated session). A broken connection is opened
// again once, before the next statement that runs outside a transaction; inside one the work
// fails with the engine's message, as a transaction cannot survive its connection.
namespace ConnectionRecovery {

extern const QString kConnectionLost;

// The driver's text, or kConnectionLost when it gives none (a closed connection).
QString failureText(const QSqlError &error);
// The connection is gone: closed, or (PostgreSQL) dropped by the server.
bool isBroken(const QSqlDatabase &db);

// The engine holds a transaction open on the connection (one begun by hand, outside the program's
// own Transaction).
bool engineInTransaction(const QSqlDatabase &db);

// How a named connection is opened again as it was first opened: false with a message naming
// the server. Registered by the owner of the connection for its lifetime.
using Reopener = std::function<bool(QString *errorText)>;
void registerReopener(const QString &connectionName, const Reopener &reopener);
void unregisterReopener(const QString &connectionName);

// The program's transactions say when they begin and end on a connection (per thread, as a
// connection belongs to the thread that opened it).
void setInTransaction(const QString &connectionName, bool inTransaction);

// Opens a broken connection again unless a transaction of the program is open on it. True when
// the connection works (again); otherwise *errorText says why.
bool recover(const QSqlDatabase &db, QString *errorText);

} // namespace ConnectionRecovery
