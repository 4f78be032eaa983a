/*
 * Gives each test an empty store with the full schema. For SQLite, every alias gets its own file
 * in a temporary folder. For PostgreSQL, a new database is made on the server named by
 * QUORVEL_TEST_PG, and every alias points to it. The schema is then installed through a set-up
 * connection, and m_ready and m_errorText record how that went. The destructor drops the server
 * database. The SQLite files go when the folder is removed.
 */
#include "support/TestStore.h"

#include "data/DatabaseConnection.h"
#include "data/SchemaInstaller.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QString serverConnectionString() {
    // An unset or empty variable means there is no server, and postgresAvailable depends on that.
    return qEnvironmentVariable("QUORVEL_TEST_PG");
}

// Runs one statement on the server's maintenance connection.
bool runOnServer(const QString &sql, QString *errorText) {
    DatabaseSettings settings;
    // The connection string is used without a dbname, so the statement runs outside the test
    // database; CREATE DATABASE and DROP DATABASE need that. Each call opens a connection of its
    // own.
    settings.aliases.insert(DatabaseAlias::QuorSys,
                            {QStringLiteral("POSTGRES"), serverConnectionString(), {}});
    DatabaseConnection server(QStringLiteral("TestServer"), DatabaseAlias::QuorSys, settings);
    if (!server.isOpen()) {
        *errorText = server.errorText();
        return false;
    }
    QSqlQuery query(server.database());
    if (query.exec(sql))
        return true;
    *errorText = query.lastError().text();
    return false;
}

// Used with the process id, this keeps database names apart between stores in one process and
// between test processes running at the same time: with pid 4242, the second store is
// quorvel_test_4242_2.
int g_storeNumber = 0;

} // namespace

bool TestStore::postgresAvailable() {
    return !serverConnectionString().isEmpty();
}

void TestStore::addDialectRows() {
    QTest::addColumn<SqlDialect>("dialect");
    QTest::newRow("sqlite") << SqlDialect::Sqlite;
    QTest::newRow("postgres") << SqlDialect::Postgres;
}

TestStore::TestStore(SqlDialect dialect) : m_dialect(dialect) {
    m_settings.userName = QStringLiteral("QYDDBA");
    m_settings.password = QStringLiteral("bluegrove");
    if (dialect == SqlDialect::Sqlite) {
        for (DatabaseAlias alias : allAliases())
            m_settings.aliases.insert(alias, {QStringLiteral("SQLITE"),
                                              m_folder.filePath(aliasName(alias) + ".db"),
                                              QStringLiteral("QYDDBA")});
    } else {
        // The store is left not ready and its error text empty, so QUORVEL_REQUIRE_STORE skips the
        // test rather than failing it.
        if (!postgresAvailable())
            return;
        m_databaseName = QStringLiteral("quorvel_test_%1_%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(++g_storeNumber);
        // m_databaseName is already set, so the destructor still tries DROP DATABASE IF EXISTS
        // even when this step fails.
        if (!runOnServer(QStringLiteral("CREATE DATABASE ") + m_databaseName, &m_errorText))
            return;
        const QString serverPath =
            serverConnectionString() + QStringLiteral(" dbname=") + m_databaseName;
        for (DatabaseAlias alias : allAliases())
            m_settings.aliases.insert(
                alias, {QStringLiteral("POSTGRES"), serverPath, QStringLiteral("QYDDBA")});
    }
    DatabaseConnection connection(QStringLiteral("CoTestStoreDB"), DatabaseAlias::QuorSys,
                                  m_settings, DatabaseConnection::Purpose::SetUp);
    if (!connection.isOpen()) {
        m_errorText = connection.errorText();
        return;
    }
    const SchemaInstallResult result = SchemaInstaller::install(connection);
    // The store is ready only if the schema install succeeds; its error text is kept either way.
    m_ready = result.ok;
    m_errorText = result.errorText;
}

TestStore::~TestStore() {
    // Only PostgreSQL stores have a database name. FORCE ends any sessions still connected so the
    // drop can go ahead, and failures are ignored.
    if (!m_databaseName.isEmpty()) {
        QString ignored;
        runOnServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_databaseName),
                    &ignored);
    }
}
