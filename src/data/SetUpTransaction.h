#pragma once

#include <QSqlDatabase>
#include <QString>

// Starts a transaction of the store's set-up (schema, installation rows, demo chain) that holds
// the store's write lock from its first statement: BEGIN IMMEDIATE on SQLite, the set-up's
// advisory lock on PostgreSQL. A second set-up of the same store then waits at the start for the
// first to finish, and reads what it wrote, instead of failing halfway. The caller commits or
// rolls back through the database as usual. False with the engine's text when it cannot start.
bool beginSetUpTransaction(QSqlDatabase db, QString *errorText);
