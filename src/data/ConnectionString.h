#pragma once

#include <QMap>
#include <QString>

// A PostgreSQL server's address as an alias names it: libpq "key=value" pairs
// ("host=db1 port=5432 dbname=quorvel") or a postgresql:// address.
class ConnectionString {
public:
    // The pairs it names, the address form taken apart into the same keys.
    static QMap<QString, QString> parse(const QString &text);
    // The same address without its password, which is kept apart from it (Register.ini
    // [DATABASE] DB_PASSWORD) and must never be written, logged or shown with it; *password
    // receives it, empty when there was none.
    static QString withoutPassword(const QString &text, QString *password = nullptr);
};
