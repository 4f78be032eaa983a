#pragma once

#include <QSqlDatabase>

struct sqlite3;
struct pg_conn;

// The driver's own connection under a Qt database, for what Qt SQL does not offer (a busy
// handler, the state of a server session); null when the database is closed or on the other
// engine.
sqlite3 *sqliteHandle(const QSqlDatabase &db);
pg_conn *postgresHandle(const QSqlDatabase &db);
