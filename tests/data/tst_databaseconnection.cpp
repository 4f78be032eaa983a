#include "data/DatabaseConnection.h"
#include "support/TestStore.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Opening the store names what is wrong and never makes a database where none was.
class TestDatabaseConnection : public QObject {
    Q_OBJECT

private slots:
    // A mistyped path in Aliases.ini is the missing-file error, whichever database it is, and
    // leaves no empty database behind.
    void missingFileIsNotCreated_data() {
        QTest::addColumn<DatabaseAlias>("mistyped");
        QTest::addColumn<QString>("caption");
        QTest::newRow("home database") << DatabaseAlias::QuorSys << "System GDB";
        QTest::newRow("attached database") << DatabaseAlias::QuorApp << "Application GDB";
    }
    void missingFileIsNotCreated() {
        QFETCH(DatabaseAlias, mistyped);
        QFETCH(QString, caption);
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseSettings settings = store.settings();
        const QString wrongPath = QDir(store.folder()).filePath(QStringLiteral("QuorSis.db"));
        settings.aliases[mistyped].serverName = wrongPath;

        const DatabaseConnection connection(QStringLiteral("CoStoreTypeDB"), DatabaseAlias::QuorSys,
                                            settings);
        QVERIFY(!connection.isOpen());
        QCOMPARE(connection.errorText(), QStringLiteral("Cannot Locate Interbase Data File : ") +
                                             caption + QStringLiteral("\r\n") + wrongPath);
        QVERIFY(!QFileInfo::exists(wrongPath));
    }

    // A set-up makes the files of a new store.
    void setUpCreatesTheFiles() {
        QTemporaryDir folder;
        DatabaseSettings settings;
        for (DatabaseAlias alias : allAliases())
            settings.aliases.insert(
                alias, {QStringLiteral("SQLITE"), folder.filePath(aliasName(alias) + ".db"), {}});
        const DatabaseConnection connection(QStringLiteral("CoInitDB"), DatabaseAlias::QuorSys,
                                            settings, DatabaseConnection::Purpose::SetUp);
        QVERIFY2(connection.isOpen(), qPrintable(connection.errorText()));
        for (DatabaseAlias alias : allAliases())
            QVERIFY(QFileInfo::exists(folder.filePath(aliasName(alias) + ".db")));
    }

    // A server that refuses the connection is named with the alias, without the password.
    void refusedServerIsNamed() {
        if (!TestStore::postgresAvailable())
            QSKIP("No PostgreSQL server: set QUORVEL_TEST_PG to run the server tests.");
        const QString server = qEnvironmentVariable("QUORVEL_TEST_PG") +
                               QStringLiteral(" dbname=quorvel_no_such_database password=s3cret");
        DatabaseSettings settings;
        for (DatabaseAlias alias : allAliases())
            settings.aliases.insert(alias, {QStringLiteral("POSTGRES"), server, {}});
        const DatabaseConnection connection(QStringLiteral("CoStockDB"), DatabaseAlias::QuorApp,
                                            settings);
        QVERIFY(!connection.isOpen());
        const QString error = connection.errorText();
        QVERIFY2(error.contains(QStringLiteral("QuorApp")), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("dbname=quorvel_no_such_database")),
                 qPrintable(error));
        QVERIFY2(!error.contains(QStringLiteral("s3cret")), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseConnection)
#include "tst_databaseconnection.moc"
