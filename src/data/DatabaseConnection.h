#pragma once

#include "data/DatabaseSettings.h"

#include <QSqlDatabase>

#include <memory>

// One named connection owned by a window or module for its lifetime ("CoStockDB" on QuorApp,
// "CoStockStkDB" on QuorStk, ...). It reaches all five databases: on SQLite the home alias's
// file is opened and the other four are attached under their schema names, so one transaction
// can span them; on PostgreSQL the search path lists the five schemas, home first.
//
// An ordinary connection opens an existing store only: a database file that is missing is the
// "Cannot Locate Interbase Data File" error, never a new empty database. Only the store's set-up
// creates the files, and it waits for another set-up's write lock as long as that takes.
class DatabaseConnection {
public:
    enum class Purpose { Work, SetUp };

    DatabaseConnection(const QString &name, DatabaseAlias home, const DatabaseSettings &settings,
                       Purpose purpose = Purpose::Work);
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection &) = delete;
    DatabaseConnection &operator=(const DatabaseConnection &) = delete;

    bool isOpen() const { return m_open; }
    QString errorText() const { return m_errorText; }
    QString name() const { return m_name; }
    DatabaseAlias home() const { return m_home; }
    SqlDialect dialect() const { return m_dialect; }
    QSqlDatabase database() const;
    // A further connection to the store of the open connection named connectionName, opened
    // as that one was, in the calling thread (a connection belongs to the thread that opened
    // it); nullptr when no such connection is open.
    static std::unique_ptr<DatabaseConnection> openLike(const QString &connectionName,
                                                        const QString &name);
    // Switches every SQLite database of the connection to the write-ahead log that ordinary
    // connections use (they switch on opening); a set-up calls it when its load is done.
    bool useWriteAheadLog();

private:
    bool openSqlite(QSqlDatabase &db, const DatabaseSettings &settings);
    bool openPostgres(QSqlDatabase &db, const DatabaseSettings &settings);
    int lockWaitMs(const DatabaseSettings &settings) const;
    bool fail(const QString &text);
    bool failToOpen(DatabaseAlias alias, const QString &where, const QString &reason);
    bool sqliteFileReady(DatabaseAlias alias, const QString &file);
    QString sqliteSchema(DatabaseAlias alias) const;

    QString m_name;
    DatabaseAlias m_home;
    Purpose m_purpose;
    SqlDialect m_dialect = SqlDialect::Sqlite;
    bool m_open = false;
    QString m_errorText;
};
