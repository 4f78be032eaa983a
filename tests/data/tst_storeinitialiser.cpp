/*
 * Tests StoreInitialiser::run on a program folder made in a temporary directory. They check the
 * Register.ini and Aliases.ini it writes, the owner-only permissions on those files, the service
 * log-on keys and the report lines it returns. They also check that a refused, unreadable or
 * unsaveable run leaves the folder's files as they were. The local initialise helper builds the
 * options every test shares. SecondRunProgress launches a second run from inside the first one's
 * progress steps to test runs that overlap. The server cases depend on a PostgreSQL store from
 * TestStore.
 */
#include "core/IniFile.h"
#include "core/Progress.h"
#include "data/DatabaseConnection.h"
#include "data/SchemaInstaller.h"
#include "setup/StoreInitialiser.h"
#include "support/TestStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every run made here uses the admin password "secret" and discards its progress, and the callback
// handed to run always returns an empty QString.
StoreInitReport initialise(const QString &home, const QString &server = {}, bool demo = false,
                           qint64 items = 0) {
    StoreInitOptions options;
    options.home = home;
    options.server = server;
    options.adminPassword = QStringLiteral("secret");
    options.demo = demo;
    options.items = items;
    NullProgress progress;
    return StoreInitialiser::run(options, progress, [] { return QString(); });
}

// True only when the owner can read the file and no group or other read or write bit is set; the
// owner's write and execute bits are not looked at.
bool ownerOnly(const QString &path) {
    const QFile::Permissions permissions = QFile::permissions(path);
    return permissions.testFlag(QFile::ReadOwner) &&
           !(permissions &
             (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther));
}

// Starts a second set-up of the same folder while the first is loading its items, once.
class SecondRunProgress : public Progress {
public:
    SecondRunProgress(const QString &home, const QString &server)
        : m_home(home), m_server(server) {}
    // Joins before the thread member is destroyed, since destroying a still-joinable std::thread
    // calls std::terminate.
    ~SecondRunProgress() override { join(); }
    void start(const QString &, qint64) override {}
    // Only the first step starts the thread; later steps find it joinable and start nothing, so
    // exactly one overlapping run happens per object.
    bool step(qint64) override {
        if (!m_second.joinable())
            m_second = std::thread([this] { m_report = initialise(m_home, m_server, true, 30); });
        return true;
    }
    void finish() override {}
    // Blocks until the second run ends; the join orders the thread's write of m_report before this
    // read.
    StoreInitReport secondReport() {
        join();
        return m_report;
    }

private:
    void join() {
        if (m_second.joinable())
            m_second.join();
    }

    QString m_home;
    QString m_server;
    std::thread m_second;
    StoreInitReport m_report;
};

} // namespace

// Setting up a program folder and its store: what it writes, and what it never breaks.
class TestStoreInitialiser : public QObject {
    Q_OBJECT

private:
    QString aliasesIni(const QTemporaryDir &home) const { return home.filePath("Aliases.ini"); }
    QString registerIni(const QTemporaryDir &home) const { return home.filePath("Register.ini"); }

private slots:
    // The service log-on's keys are written with the values in force; a chain's own are kept,
    // a switched-off log-on stays off.
    void serviceLogOnIsWrittenOut_data() {
        // before is the Register.ini content present before the run, where empty means no file.
        // The other three columns are the expected LOGON_CODE, the expected LOGON_PASSWORD and the
        // start of serviceNotice.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("notice");
        QTest::newRow("new folder") << QByteArray() << "WREN"
                                    << "MARLOW"
                                    << "The service log-on WREN is enabled";
        QTest::newRow("changed") << QByteArray(
                                        "[SERVICE]\r\nLOGON_CODE=HELP\r\nLOGON_PASSWORD=DESK\r\n")
                                 << "HELP"
                                 << "DESK"
                                 << "The service log-on HELP is enabled";
        // An empty LOGON_CODE stays empty, while the password, absent before, is expected to be
        // written as MARLOW.
        QTest::newRow("switched off") << QByteArray("[SERVICE]\r\nLOGON_CODE=\r\n") << ""
                                      << "MARLOW"
                                      << "The service log-on is disabled";
    }
    void serviceLogOnIsWrittenOut() {
        QFETCH(QByteArray, before);
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, notice);
        QTemporaryDir home;
        // Register.ini is written only when before has content, so the "new folder" row starts
        // with no file at all.
        if (!before.isEmpty()) {
            QFile file(registerIni(home));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        const StoreInitReport report = initialise(home.path());
        QVERIFY2(report.ok, qPrintable(report.errorText));
        const IniFile written(registerIni(home));
        QVERIFY(written.contains("SERVICE", "LOGON_CODE"));
        QCOMPARE(written.value("SERVICE", "LOGON_CODE"), code);
        QCOMPARE(written.value("SERVICE", "LOGON_PASSWORD"), password);
        // LOGON_END is expected to be 9999 in every row, whatever the file held before.
        QCOMPARE(written.value("SERVICE", "LOGON_END"), QStringLiteral("9999"));
        QVERIFY2(report.serviceNotice.startsWith(notice), qPrintable(report.serviceNotice));
        // Whatever password is in force, it must never appear in the report's lines.
        QVERIFY(!report.lines.join('\n').contains(password));
    }

    // The settings it makes are listed, and the files that open the store are the owner's.
    void newFolderIsSetUp() {
        QTemporaryDir home;
        const StoreInitReport report = initialise(home.path());
        QVERIFY2(report.ok, qPrintable(report.errorText));
        QVERIFY2(report.lines.contains(
                     QStringLiteral("Register.ini: set [DATABASE] DEFAULT_SERVER to \"Q\".")),
                 qPrintable(report.lines.join('\n')));
        QVERIFY(ownerOnly(registerIni(home)));
        QVERIFY(ownerOnly(aliasesIni(home)));
        // A fresh folder has no earlier Aliases.ini, so no Aliases_.ini copy may be made.
        QVERIFY(!QFileInfo::exists(home.filePath("Aliases_.ini")));
        // A second run on a complete folder must report exactly this one line and nothing else.
        const StoreInitReport again = initialise(home.path());
        QVERIFY2(again.ok, qPrintable(again.errorText));
        QCOMPARE(again.lines,
                 QStringList{QStringLiteral("The store is complete already: nothing changed.")});
    }

    // A server that cannot be used leaves the working store's settings as they were.
    void refusedServerChangesNothing_data() {
        QTest::addColumn<QString>("serverPart");
        // Each row's part is appended after a space to the QUORVEL_TEST_PG connection string, for
        // example giving "<connection> dbname=quorvel_no_such_database".
        QTest::newRow("unknown database") << "dbname=quorvel_no_such_database";
        QTest::newRow("unknown user with a password") << "user=quorvel_nobody password=Wr0ng";
    }
    void refusedServerChangesNothing() {
        QFETCH(QString, serverPart);
        if (!TestStore::postgresAvailable())
            QSKIP("No PostgreSQL server: set QUORVEL_TEST_PG to run the server tests.");
        QTemporaryDir home;
        // A first run without a server produces the working files whose bytes are compared after
        // the refused run.
        QVERIFY(initialise(home.path()).ok);
        const QByteArray aliasesBefore = contents(aliasesIni(home));
        const QByteArray registerBefore = contents(registerIni(home));

        const StoreInitReport report =
            initialise(home.path(), qEnvironmentVariable("QUORVEL_TEST_PG") + u' ' + serverPart);
        QVERIFY(!report.ok);
        // The error names the QuorSys alias and must not echo the wrong password Wr0ng.
        QVERIFY2(report.errorText.contains(QStringLiteral("QuorSys")),
                 qPrintable(report.errorText));
        QVERIFY2(!report.errorText.contains(QStringLiteral("Wr0ng")), qPrintable(report.errorText));
        QCOMPARE(contents(aliasesIni(home)), aliasesBefore);
        QCOMPARE(contents(registerIni(home)), registerBefore);
        QVERIFY(!QFileInfo::exists(home.filePath("Aliases_.ini")));
    }

    // Moving to a server: its password goes to Register.ini, never to Aliases.ini, whose
    // previous content is kept.
    void serverPasswordIsKeptApart() {
        TestStore server(SqlDialect::Postgres);
        QUORVEL_REQUIRE_STORE(server);
        QTemporaryDir home;
        QVERIFY(initialise(home.path()).ok);
        // Keeps the Aliases.ini content from before the move, which must reappear byte for byte as
        // Aliases_.ini.
        const QByteArray sqliteAliases = contents(aliasesIni(home));
        IniFile settings(registerIni(home));
        // Gives Register.ini a stale DB_PASSWORD that the run must replace with the password from
        // the server string.
        settings.setValue("DATABASE", "DB_PASSWORD", "old");
        QVERIFY(settings.save());

        // The connection string TestStore gives for the QuorSys alias, which is then extended with
        // a password.
        const QString serverPath =
            server.settings().aliases.value(DatabaseAlias::QuorSys).serverName;
        const StoreInitReport report =
            initialise(home.path(), serverPath + QStringLiteral(" password=N3wSecret"));
        QVERIFY2(report.ok, qPrintable(report.errorText));
        // The password part is kept out of Aliases.ini, while the alias still names the POSTGRES
        // driver.
        QVERIFY(!contents(aliasesIni(home)).contains("password"));
        QVERIFY(contents(aliasesIni(home)).contains("POSTGRES"));
        QCOMPARE(IniFile(registerIni(home)).value("DATABASE", "DB_PASSWORD"),
                 QStringLiteral("N3wSecret"));
        // The earlier Aliases.ini survives as Aliases_.ini and, like Register.ini, is readable by
        // the owner alone.
        QCOMPARE(contents(home.filePath("Aliases_.ini")), sqliteAliases);
        QVERIFY(ownerOnly(home.filePath("Aliases_.ini")));
        QVERIFY(ownerOnly(registerIni(home)));
        QVERIFY(report.lines.contains(
            QStringLiteral("Register.ini: set [DATABASE] DB_PASSWORD (not shown).")));
        QVERIFY(!report.lines.join('\n').contains(QStringLiteral("N3wSecret")));

        // A password an older Aliases.ini held moves to Register.ini at the next run.
        IniFile aliases(aliasesIni(home));
        // Puts a password back into QuorStk's SERVER NAME; the next run, given no server, must
        // strip it out and store "0ld" as DB_PASSWORD.
        aliases.setValue("QuorStk", "SERVER NAME", serverPath + QStringLiteral(" password=0ld"));
        QVERIFY(aliases.save());
        const StoreInitReport again = initialise(home.path());
        QVERIFY2(again.ok, qPrintable(again.errorText));
        QVERIFY(!contents(aliasesIni(home)).contains("password"));
        QCOMPARE(IniFile(registerIni(home)).value("DATABASE", "DB_PASSWORD"),
                 QStringLiteral("0ld"));
    }

    // A settings file that cannot be read is never taken for an empty one and written over.
    void unreadableSettingsStopEverything() {
        QTemporaryDir home;
        // A directory named Register.ini exists, but it cannot be read as an ini file.
        QVERIFY(QDir(home.path()).mkdir("Register.ini"));
        const StoreInitReport report = initialise(home.path());
        QVERIFY(!report.ok);
        QVERIFY2(report.errorText.contains(QStringLiteral("Register.ini")),
                 qPrintable(report.errorText));
        // The run stops before writing anything: there is neither Aliases.ini nor a
        // Data/QuorSys.db.
        QVERIFY(!QFileInfo::exists(aliasesIni(home)));
        QVERIFY(!QFileInfo::exists(home.filePath("Data/QuorSys.db")));
    }

    // Settings that cannot be saved make the run fail instead of reporting success. The file
    // here can be read but not replaced, even by root.
    void unsavedSettingsFail() {
        // /proc/version is a read-only file the kernel provides; where it is absent the test
        // cannot build its case.
        if (!QFileInfo::exists("/proc/version"))
            QSKIP("Needs a read-only file that root cannot replace.");
        QTemporaryDir home;
        // On Unix QFile::link makes a symbolic link, so Register.ini reads the kernel file, while
        // any write to it fails.
        QVERIFY(QFile::link("/proc/version", registerIni(home)));
        const StoreInitReport report = initialise(home.path());
        QVERIFY(!report.ok);
        QVERIFY2(report.errorText.contains(QStringLiteral("Register.ini")),
                 qPrintable(report.errorText));
        // Failing to save Register.ini must stop the run before Aliases.ini is written.
        QVERIFY(!QFileInfo::exists(aliasesIni(home)));
    }

    // A second run at the same time waits for the first and then finds the work done.
    void secondRunWaitsForTheFirst_data() { TestStore::addDialectRows(); }
    void secondRunWaitsForTheFirst() {
        QFETCH(SqlDialect, dialect);
        // The server row needs an empty database of its own; the schema in it is no matter.
        TestStore serverStore(SqlDialect::Postgres);
        // server stays empty for rows other than Postgres, so those rows use the default store.
        QString server;
        if (dialect == SqlDialect::Postgres) {
            QUORVEL_REQUIRE_STORE(serverStore);
            server = serverStore.settings().aliases.value(DatabaseAlias::QuorSys).serverName;
        }
        QTemporaryDir home;
        StoreInitOptions options;
        options.home = home.path();
        options.server = server;
        options.adminPassword = QStringLiteral("secret");
        options.demo = true;
        options.items = 30;
        // Launches the overlapping run at the first run's first item step, while the first run is
        // still loading its 30 items.
        SecondRunProgress progress(home.path(), server);
        const StoreInitReport first =
            StoreInitialiser::run(options, progress, [] { return QString(); });
        QVERIFY2(first.ok, qPrintable(first.errorText));
        // Waits for the overlapping run to finish before reading its report.
        const StoreInitReport second = progress.secondReport();
        QVERIFY2(second.ok, qPrintable(second.errorText));
        // Only one run may add items: the second run finds all 30 present and adds none.
        QVERIFY2(second.lines.contains(
                     QStringLiteral("The store holds 30 stock items, 30 asked for: none added.")),
                 qPrintable(second.lines.join('\n')));

        // Opens the QuorApp alias through the settings the runs installed in home, to count what
        // was actually stored.
        const DatabaseConnection connection(QStringLiteral("CoCheckDB"), DatabaseAlias::QuorApp,
                                            DatabaseSettings::installed(home.path()));
        QVERIFY2(connection.isOpen(), qPrintable(connection.errorText()));
        QSqlQuery query(connection.database());
        QVERIFY(query.exec("SELECT COUNT(*) FROM MAS_STOCK") && query.next());
        // Exactly 30 rows shows the two runs did not both add items.
        QCOMPARE(query.value(0).toInt(), 30);
        // Installing the schema again creating no index shows the first run left the schema
        // complete.
        QCOMPARE(SchemaInstaller::install(connection).indexesCreated, 0);
    }
};

// QTEST_GUILESS_MAIN runs every private slot as a test under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestStoreInitialiser)
#include "tst_storeinitialiser.moc"
