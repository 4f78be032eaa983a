/*
 * Builds the libpq connection string of the address from the trimmed host, database and user and
 * the port, and tests a log-in by opening a connection named CoServerTry through the QuorSys alias
 * with that string.
 */
#include "setup/ServerAddress.h"

#include "data/ConnectionString.h"
#include "data/DatabaseConnection.h"

QString ServerAddress::connectionString() const {
    QMap<QString, QString> values;
    values.insert(QStringLiteral("host"), host.trimmed());
    values.insert(QStringLiteral("port"), QString::number(port));
    values.insert(QStringLiteral("dbname"), database.trimmed());
    values.insert(QStringLiteral("user"), user.trimmed());
    return ConnectionString::pairs(values);
}

QString ServerAddress::tryConnecting() const {
    DatabaseSettings settings;
    settings.aliases.insert(DatabaseAlias::QuorSys,
                            {QStringLiteral("POSTGRES"), connectionString(), user.trimmed()});
    settings.userName = user.trimmed();
    // The password goes into the settings as typed, untrimmed, and never into the connection
    // string.
    settings.password = password;
    const DatabaseConnection connection(QStringLiteral("CoServerTry"), DatabaseAlias::QuorSys,
                                        settings);
    return connection.isOpen() ? QString() : connection.errorText();
}
