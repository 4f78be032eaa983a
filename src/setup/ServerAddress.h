#pragma once

#include <QString>

// A PostgreSQL server as a new user types it: host, port, database, user and password.
struct ServerAddress {
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;

    // The libpq connection string of the address without its password, which is kept apart.
    QString connectionString() const;
    // Empty when the server takes the log-in; else the server's own message.
    QString tryConnecting() const;
};
