#pragma once

#include "data/DatabaseSettings.h"

#include <QSqlDatabase>

// One named connection owned by a window or module for its lifetime ("CoStockDB" on QuorApp,
// "CoStockStkDB" on QuorStk, ...). It reaches all five databases: on SQLite the home alias's
// file is opened and the other four are attached under their schema names, so one transaction
// can span them; on PostgreSQL the search path lists the five schemas, home first.
class DatabaseConnection {
public:
    DatabaseConnection(const QString &name, DatabaseAlias home, const DatabaseSettings &settings);
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection &) = delete;
    DatabaseConnection &operator=(const DatabaseConnection &) = delete;

    bool isOpen() const { return m_open; }
    QString errorText() const { return m_errorText; }
    QString name() const { return m_name; }
    DatabaseAlias home() const { return m_home; }
    SqlDialect dialect() const { return m_dialect; }
    QSqlDatabase database() const;

private:
    bool openSqlite(QSqlDatabase &db, const DatabaseSettings &settings);
    bool openPostgres(QSqlDatabase &db, const DatabaseSettings &settings);
    bool fail(const QString &text);

    QString m_name;
    DatabaseAlias m_home;
    SqlDialect m_dialect = SqlDialect::Sqlite;
    bool m_open = false;
    QString m_errorText;
};
