#pragma once

#include <QSqlDatabase>
#include <QString>

// How a statement waits for another workstation's write, up to the same limit on both engines.
// SQLite: through a busy handler of our own rather than SQLite's busy timeout, so that whoever
// waits can be told while it waits (a wait cursor and a message in the program) and gives up after
// the configured limit with a message the user understands. PostgreSQL: the session's
// lock_timeout, and the same message when it runs out.
class StoreBusyWait {
public:
    // Told on the waiting thread, a few times a second, while a statement waits for the store.
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void waiting(int elapsedMs, int limitMs) = 0;
    };

    // One observer for the process (the desktop program's); null for none.
    static void setObserver(Observer *observer);
    // Makes the connection wait up to limitMs for another workstation's write (0: without end),
    // each connection on a clock of its own.
    static bool install(const QSqlDatabase &db, int limitMs);
    // Forgets the connection's wait once it is closed.
    static void uninstall(const QString &connectionName);
    // What the user reads when the wait ran out.
    static QString busyText(int limitMs);
    // A statement is about to run on the connection: its limit is the one busyText names.
    static void statementOn(const QSqlDatabase &db);
    // The limit of the connection that ran or waited last on this thread, for busyText.
    static int lastLimitMs();
};
