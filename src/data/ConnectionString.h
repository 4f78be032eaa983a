#pragma once

#include <QMap>
#include <QString>

// A PostgreSQL server's address as an alias names it: any connection string libpq accepts,
// "key=value" pairs ("host=db1 port=5432 dbname=quorvel", quoted values, blanks around "=") or a
// postgresql:// address, with one host or several. libpq itself reads it, so the program
// understands it exactly as psql does.
class ConnectionString {
public:
    // The keywords it gives, with their values; empty, with *errorText set, when libpq refuses
    // the text. The error never repeats the text, which may hold a password.
    static QMap<QString, QString> parse(const QString &text, QString *errorText = nullptr);
    // The same address, as written, without its password, which is kept apart from it
    // (Register.ini [DATABASE] DB_PASSWORD) and must never be written, logged or shown with it;
    // *password receives it, empty when there was none.
    static QString withoutPassword(const QString &text, QString *password = nullptr);
    // Pairs libpq reads back as the same values (each value quoted, its quotes and backslashes
    // escaped).
    static QString pairs(const QMap<QString, QString> &values);
};
