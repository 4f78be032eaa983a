#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <memory>

// A statement kept prepared on a server connection for as long as the connection stays open.
// Qt's PostgreSQL driver prepares a statement, runs it and deallocates it again each time: three
// round trips where a statement kept prepared takes one. Only connections that ask for it keep
// statements (the program's working connections to a server), and they forget them before they
// close or are opened again (one in use then is prepared again on the new session); a statement
// already running (the same text run again from inside its own rows) gets a query of its own.
class KeptStatement {
public:
    KeptStatement(const QSqlDatabase &db, const QString &sql);
    ~KeptStatement();
    KeptStatement(const KeptStatement &) = delete;
    KeptStatement &operator=(const KeptStatement &) = delete;

    QSqlQuery &query();
    // Prepares the statement unless it is prepared already.
    bool prepare();
    // A query of its own from now on, not yet prepared: the connection was opened again, or the
    // server wants the statement prepared again (a table it reads changed).
    void startAfresh();

    static void keepOn(const QString &connectionName);
    static void forget(const QString &connectionName);
    static void stopKeeping(const QString &connectionName);

    struct Entry;

private:
    QSqlDatabase m_db;
    QString m_sql;
    std::shared_ptr<Entry> m_entry;
};
