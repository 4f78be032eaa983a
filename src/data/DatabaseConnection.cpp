#include "data/DatabaseConnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>

namespace {

// A window that is reading must never make another window's save fail at once.
constexpr int kBusyTimeoutMs = 15000;

QString uniqueConnectionName(const QString &name) {
    QString candidate = name;
    for (int n = 2; QSqlDatabase::contains(candidate); ++n)
        candidate = name + QLatin1Char('#') + QString::number(n);
    return candidate;
}

// "host=db1 port=5432 dbname=quorvel" or "postgresql://user@db1:5432/quorvel?sslmode=require".
QMap<QString, QString> parseConnectionString(const QString &text) {
    QMap<QString, QString> values;
    if (text.startsWith(QLatin1String("postgres"))) {
        const QUrl url(text);
        if (!url.host().isEmpty())
            values.insert(QStringLiteral("host"), url.host());
        if (url.port() > 0)
            values.insert(QStringLiteral("port"), QString::number(url.port()));
        if (!url.userName().isEmpty())
            values.insert(QStringLiteral("user"), url.userName());
        if (!url.password().isEmpty())
            values.insert(QStringLiteral("password"), url.password());
        const QString path = url.path().mid(1);
        if (!path.isEmpty())
            values.insert(QStringLiteral("dbname"), path);
        for (const auto &item : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
            values.insert(item.first, item.second);
        return values;
    }
    for (const QString &pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        if (equals > 0)
            values.insert(pair.left(equals).trimmed(), pair.mid(equals + 1).trimmed());
    }
    return values;
}

} // namespace

DatabaseConnection::DatabaseConnection(const QString &name, DatabaseAlias home,
                                       const DatabaseSettings &settings)
    : m_name(uniqueConnectionName(name)), m_home(home) {
    if (!settings.aliases.contains(home)) {
        fail(QStringLiteral("The database alias %1 is not registered.").arg(aliasName(home)));
        return;
    }
    m_dialect = settings.aliases.value(home).dialect();
    QSqlDatabase db = QSqlDatabase::addDatabase(
        m_dialect == SqlDialect::Sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"),
        m_name);
    m_open =
        m_dialect == SqlDialect::Sqlite ? openSqlite(db, settings) : openPostgres(db, settings);
    if (!m_open)
        db.close();
}

DatabaseConnection::~DatabaseConnection() {
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase DatabaseConnection::database() const {
    return QSqlDatabase::database(m_name, false);
}

bool DatabaseConnection::fail(const QString &text) {
    m_errorText = text;
    return false;
}

bool DatabaseConnection::openSqlite(QSqlDatabase &db, const DatabaseSettings &settings) {
    db.setDatabaseName(settings.aliases.value(m_home).serverName);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!db.open())
        return fail(db.lastError().text());
    QSqlQuery query(db);
    const auto run = [&](const QString &sql) {
        return query.exec(sql) || fail(query.lastError().text());
    };
    // Codes are case-sensitive, and a case-sensitive LIKE can use the code indexes.
    if (!run(QStringLiteral("PRAGMA case_sensitive_like = ON")))
        return false;
    for (DatabaseAlias alias : allAliases()) {
        if (alias != m_home) {
            if (!settings.aliases.contains(alias))
                return fail(QStringLiteral("The database alias %1 is not registered.")
                                .arg(aliasName(alias)));
            const AliasDefinition definition = settings.aliases.value(alias);
            if (definition.dialect() != SqlDialect::Sqlite)
                return fail(QStringLiteral("The database alias %1 is not on this machine's store.")
                                .arg(aliasName(alias)));
            query.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + schemaName(alias));
            query.addBindValue(definition.serverName);
            if (!query.exec())
                return fail(query.lastError().text());
        }
        const QString schema = m_home == alias ? QStringLiteral("main") : schemaName(alias);
        if (!run(QStringLiteral("PRAGMA %1.journal_mode = WAL").arg(schema)) ||
            !run(QStringLiteral("PRAGMA %1.synchronous = NORMAL").arg(schema)))
            return false;
    }
    return true;
}

bool DatabaseConnection::openPostgres(QSqlDatabase &db, const DatabaseSettings &settings) {
    QMap<QString, QString> values =
        parseConnectionString(settings.aliases.value(m_home).serverName);
    db.setHostName(values.take(QStringLiteral("host")));
    const int port = values.take(QStringLiteral("port")).toInt();
    db.setPort(port > 0 ? port : -1);
    db.setDatabaseName(values.take(QStringLiteral("dbname")));
    const QString user = values.take(QStringLiteral("user"));
    const QString password = values.take(QStringLiteral("password"));
    db.setUserName(user.isEmpty() ? settings.userName : user);
    db.setPassword(password.isEmpty() ? settings.password : password);
    QStringList options;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        options.append(it.key() + QLatin1Char('=') + it.value());
    db.setConnectOptions(options.join(QLatin1Char(';')));
    if (!db.open())
        return fail(db.lastError().text());

    QStringList schemas = {schemaName(m_home)};
    for (DatabaseAlias alias : allAliases()) {
        if (alias != m_home)
            schemas.append(schemaName(alias));
    }
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SET search_path TO ") + schemas.join(QLatin1String(", "))))
        return fail(query.lastError().text());
    // Date-times are local times of the chain: the session reads and writes them in this
    // machine's zone. A zone the server does not know leaves the server's own.
    query.prepare(QStringLiteral("SELECT set_config('TimeZone', ?, false)"));
    query.addBindValue(QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    query.exec();
    return true;
}
