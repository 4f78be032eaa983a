#include "data/DatabaseConnection.h"

#include "data/ConnectionRecovery.h"
#include "data/ConnectionString.h"
#include "data/KeptStatement.h"
#include "data/StoreBusyWait.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTimeZone>

namespace {

QString uniqueConnectionName(const QString &name) {
    QString candidate = name;
    for (int n = 2; QSqlDatabase::contains(candidate); ++n)
        candidate = name + QLatin1Char('#') + QString::number(n);
    return candidate;
}

// How each open connection was opened, for openLike from any thread.
struct OpenedAs {
    DatabaseAlias home = DatabaseAlias::QuorSys;
    DatabaseSettings settings;
};
QMutex g_openedMutex;
QHash<QString, OpenedAs> g_opened;

} // namespace

std::unique_ptr<DatabaseConnection> DatabaseConnection::openLike(const QString &connectionName,
                                                                 const QString &name) {
    OpenedAs opened;
    {
        const QMutexLocker lock(&g_openedMutex);
        const auto found = g_opened.constFind(connectionName);
        if (found == g_opened.constEnd())
            return nullptr;
        opened = *found;
    }
    return std::make_unique<DatabaseConnection>(name, opened.home, opened.settings);
}

DatabaseConnection::DatabaseConnection(const QString &name, DatabaseAlias home,
                                       const DatabaseSettings &settings, Purpose purpose)
    : m_name(uniqueConnectionName(name)), m_home(home), m_purpose(purpose) {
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
    if (!m_open) {
        db.close();
        return;
    }
    {
        const QMutexLocker lock(&g_openedMutex);
        g_opened.insert(m_name, {home, settings});
    }
    if (m_dialect == SqlDialect::Postgres) {
        // The work repeats its statements: the server keeps them prepared (a set-up changes
        // tables, which would have them prepared again).
        if (m_purpose == Purpose::Work)
            KeptStatement::keepOn(m_name);
        // A server that restarted is reached again as it was first reached.
        ConnectionRecovery::registerReopener(m_name, [this, settings](QString *errorText) {
            KeptStatement::forget(m_name); // the new session has none of them
            QSqlDatabase db = database();
            db.close();
            // The windows' change watch listens again on the new session by itself.
            if (openPostgres(db, settings))
                return true;
            db.close();
            *errorText =
                QStringLiteral("The connection to the database server %1 was lost and could not "
                               "be opened again:\r\n%2")
                    .arg(ConnectionString::withoutPassword(
                             settings.aliases.value(m_home).serverName),
                         m_errorText);
            return false;
        });
    }
}

DatabaseConnection::~DatabaseConnection() {
    ConnectionRecovery::unregisterReopener(m_name);
    KeptStatement::stopKeeping(m_name);
    {
        const QMutexLocker lock(&g_openedMutex);
        g_opened.remove(m_name);
    }
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    StoreBusyWait::uninstall(m_name);
    QSqlDatabase::removeDatabase(m_name);
}

// A save waits its turn behind another workstation's, up to the configured limit; a set-up waits
// for another one to finish, however long its load takes.
int DatabaseConnection::lockWaitMs(const DatabaseSettings &settings) const {
    return m_purpose == Purpose::SetUp ? 0 : settings.lockWaitSeconds * 1000;
}

QSqlDatabase DatabaseConnection::database() const {
    return QSqlDatabase::database(m_name, false);
}

bool DatabaseConnection::fail(const QString &text) {
    m_errorText = text;
    return false;
}

// Names the alias and where it points, so a wrong entry in Aliases.ini can be found; a server's
// password is left out.
bool DatabaseConnection::failToOpen(DatabaseAlias alias, const QString &where,
                                    const QString &reason) {
    if (where.isEmpty())
        return fail(QStringLiteral("Cannot open the database alias %1:\r\n%2")
                        .arg(aliasName(alias), reason));
    return fail(QStringLiteral("Cannot open the database alias %1 (%2):\r\n%3")
                    .arg(aliasName(alias),
                         m_dialect == SqlDialect::Postgres
                             ? ConnectionString::withoutPassword(where)
                             : QDir::toNativeSeparators(where),
                         reason));
}

// SQLite would create a missing file as a new, empty database.
bool DatabaseConnection::sqliteFileReady(DatabaseAlias alias, const QString &file) {
    if (m_purpose == Purpose::SetUp || QFileInfo(file).isFile())
        return true;
    return fail(missingDatabaseFileText(alias, file));
}

bool DatabaseConnection::openSqlite(QSqlDatabase &db, const DatabaseSettings &settings) {
    const QString homeFile = settings.aliases.value(m_home).serverName;
    if (!sqliteFileReady(m_home, homeFile))
        return false;
    db.setDatabaseName(homeFile);
    if (!db.open())
        return failToOpen(m_home, homeFile, db.lastError().text());
    if (!StoreBusyWait::install(db, lockWaitMs(settings)))
        return fail(QStringLiteral("The embedded store's driver cannot wait for a busy store."));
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
            if (!sqliteFileReady(alias, definition.serverName))
                return false;
            if (!query.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + schemaName(alias)))
                return fail(query.lastError().text());
            query.addBindValue(definition.serverName);
            if (!query.exec())
                return failToOpen(alias, definition.serverName, query.lastError().text());
        }
        if (!run(QStringLiteral("PRAGMA %1.synchronous = NORMAL").arg(sqliteSchema(alias))))
            return false;
    }
    // A set-up loads a new store through the rollback journal, which writes each page once, and
    // switches to the write-ahead log when done.
    return m_purpose == Purpose::SetUp || useWriteAheadLog();
}

QString DatabaseConnection::sqliteSchema(DatabaseAlias alias) const {
    return alias == m_home ? QStringLiteral("main") : schemaName(alias);
}

// Readers never wait for a writer and the other way round.
bool DatabaseConnection::useWriteAheadLog() {
    if (m_dialect != SqlDialect::Sqlite)
        return true;
    QSqlQuery query(database());
    for (DatabaseAlias alias : allAliases()) {
        const QString statement =
            QStringLiteral("PRAGMA %1.journal_mode = WAL").arg(sqliteSchema(alias));
        // Changing the journal needs the file to itself, and SQLite does not wait for a reader
        // through the busy timeout here: a second set-up that is reading the store is waited
        // for, as every set-up waits for another.
        while (!query.exec(statement)) {
            if (m_purpose != Purpose::SetUp ||
                query.lastError().nativeErrorCode() != QLatin1String("5"))
                return fail(query.lastError().text());
            query.finish();
            QThread::msleep(20);
        }
        query.finish();
    }
    return true;
}

bool DatabaseConnection::openPostgres(QSqlDatabase &db, const DatabaseSettings &settings) {
    const QString server = settings.aliases.value(m_home).serverName;
    QString parseError;
    QMap<QString, QString> values = ConnectionString::parse(server, &parseError);
    if (!parseError.isEmpty())
        return failToOpen(m_home, QString(), parseError); // the text may hold a password
    // Qt quotes these four itself; the rest (a port list among them) go as quoted pairs.
    db.setHostName(values.take(QStringLiteral("host")));
    db.setDatabaseName(values.take(QStringLiteral("dbname")));
    const QString user = values.take(QStringLiteral("user"));
    const QString password = values.take(QStringLiteral("password"));
    db.setUserName(user.isEmpty() ? settings.userName : user);
    db.setPassword(password.isEmpty() ? settings.password : password);
    db.setConnectOptions(ConnectionString::pairs(values));
    if (!db.open())
        return failToOpen(m_home, server, db.lastError().text());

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
    if (!query.prepare(QStringLiteral("SELECT set_config('TimeZone', ?, false)")))
        return fail(query.lastError().text());
    query.addBindValue(QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    query.exec();
    if (!StoreBusyWait::install(db, lockWaitMs(settings)))
        return fail(QStringLiteral("The database server did not take the lock wait limit."));
    return true;
}
