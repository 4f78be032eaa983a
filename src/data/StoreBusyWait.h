#pragma once

#include <QSqlDatabase>
#include <QString>

// How a statement on the embedded store waits for another workstation's write: through a busy
// handler of our own rather than SQLite's busy timeout, so that whoever waits can be told while it
// waits (a wait cursor and a message in the program) and gives up after the configured limit
// with a message the user understands.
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
    // Makes the SQLite connection wait up to limitMs for the store's write lock.
    static bool install(const QSqlDatabase &db, int limitMs);
    // What the user reads when the wait ran out.
    static QString busyText(int limitMs);
    // The limit of the connection that waited last on this thread, for busyText.
    static int lastLimitMs();
};
