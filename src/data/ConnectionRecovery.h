#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <functional>

// What a failed statement tells the user, never an empty text, and the way back from a
// connection the server dropped (a restart, a terminated session). A broken connection is opened
// again once, before the next statement that runs outside a transaction, whether it is found
// broken before the statement or by the statement's failure; inside one the work fails with the
// engine's message, as a transaction cannot survive its connection.
namespace ConnectionRecovery {

extern const QString kConnectionLost;

// The driver's text, or kConnectionLost when it gives none (a closed connection) or the server
// ended the session; a wait for another workstation that ran out is told as the store being busy.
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

// What holds on to the connection's server session (statements prepared there) lets go of it
// before the connection is opened again: the new session has none of it. An owner registers for
// as long as it lives.
void whenSessionEnds(const QString &connectionName, const void *owner,
                     const std::function<void()> &letGo);
void forgetSessionEnd(const QString &connectionName, const void *owner);

// The program's transactions say when they begin and end on a connection (per thread, as a
// connection belongs to the thread that opened it).
void setInTransaction(const QString &connectionName, bool inTransaction);
// A transaction of the program that could not begin: until it ends, no statement runs on the
// connection (it would run outside the transaction, and commit alone); each fails with the text.
// False when a transaction that failed before holds the connection already.
bool markFailedTransaction(const QString &connectionName, const QString &errorText);
void clearFailedTransaction(const QString &connectionName);

// Before a statement: false with *errorText when it must not run (the transaction it belongs to
// could not begin, or a dropped connection could not be opened again). A connection the server
// dropped while it was idle is found here and opened again outside a transaction.
bool readyForStatement(const QSqlDatabase &db, QString *errorText);
// After a failed statement: whether the server ended the session, and the connection was opened
// again (outside a transaction), so the statement can run once more. *errorText says why not
// when the connection could not be opened again.
bool reopenedAfter(const QSqlDatabase &db, const QSqlError &error, QString *errorText);

// Opens a broken connection again unless a transaction of the program is open on it. True when
// the connection works (again); otherwise *errorText says why.
bool recover(const QSqlDatabase &db, QString *errorText);

} // namespace ConnectionRecovery
