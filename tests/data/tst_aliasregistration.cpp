/*
 * Tests registerAliases by pointing DatabaseKeys at files in a throwaway folder, creating only the
 * files each case wants present, and then checking the returned error text, the messages captured
 * by ScriptedMessages, and what a fresh AliasRegistry reads back from Aliases.ini there. init
 * empties the folder before every test, so no file from an earlier case counts as present in a
 * later one.
 */
#include "core/RunningConfig.h"
#include "core/ScriptedMessages.h"
#include "data/AliasRegistration.h"
#include "data/AliasRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Registering the five aliases from Register.ini: which files must exist, when the user is told
// of a change, and what is written to the registry.
class TestAliasRegistration : public QObject {
    Q_OBJECT

private:
    // One folder for the whole run; Aliases.ini is kept here too, so every registry a test writes
    // or rereads stays inside it.
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Opening for writing creates an empty file, which is all the existence checks need; the QFile
    // closes when it leaves scope.
    void touch(const QString &name) {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Live keys pointing at <Alias>.db in the folder; training keys at Train<Alias>.db.
    DatabaseKeys keys(const QString &defaultServer, const QString &databaseServer) const {
        DatabaseKeys keys;
        keys.defaultServer = defaultServer;
        keys.databaseServer = databaseServer;
        // Gives both fields of each AliasLocation the same path in the folder.
        const auto location = [&](const QString &file) {
            return AliasLocation{path(file), path(file)};
        };
        keys.quorSys = location("QuorSys.db");
        keys.quorApp = location("QuorApp.db");
        keys.quorStk = location("QuorStk.db");
        keys.quorHis = location("QuorHis.db");
        keys.trainSys = location("TrainSys.db");
        keys.trainApp = location("TrainApp.db");
        keys.trainStk = location("TrainStk.db");
        keys.trainHis = location("TrainHis.db");
        keys.quorTmpFile = path("QuorTmp.db");
        return keys;
    }

private slots:
    void init() {
        // Removes every file, including a saved Aliases.ini, so each test starts from an empty
        // folder and registry.
        for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(path(name));
    }

    void missingLocalFileStops_data() {
        QTest::addColumn<QString>("defaultServer");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("expected");
        // With all four live files but no QuorTmp.db, only the temporary check can fail; adding
        // QuorTmp.db to them still fails under "T", showing training reads its own Train files.
        const QStringList live = {"QuorSys.db", "QuorApp.db", "QuorStk.db", "QuorHis.db"};
        // With only QuorTmp.db present, the system file is the one named, so it is reported ahead
        // of the other missing live files.
        QTest::newRow("live system")
            << "Q" << QStringList{"QuorTmp.db"}
            << "Cannot Locate Interbase Data File : System GDB\r\n" + path("QuorSys.db");
        // System, application and stock files exist, so the first missing one is history.
        QTest::newRow("live history")
            << "Q" << QStringList{"QuorSys.db", "QuorApp.db", "QuorStk.db", "QuorTmp.db"}
            << "Cannot Locate Interbase Data File : History GDB\r\n" + path("QuorHis.db");
        QTest::newRow("training uses its own files")
            << "T" << live + QStringList{"QuorTmp.db"}
            << "Cannot Locate Interbase Data File : System GDB\r\n" + path("TrainSys.db");
        QTest::newRow("temporary")
            << "Q" << live
            << "Cannot Locate Interbase Data File : Temporary GDB\r\n" + path("QuorTmp.db");
    }
    void missingLocalFileStops() {
        QFETCH(QString, defaultServer);
        QFETCH(QStringList, present);
        QFETCH(QString, expected);
        for (const QString &file : present)
            touch(file);
        AliasRegistry registry(path("Aliases.ini"));
        ScriptedMessages messages;
        QString error;
        // "LOCAL" makes registration check the local data files, unlike the remote case below.
        QVERIFY(!registerAliases(registry, keys(defaultServer, "LOCAL"), messages, &error));
        QCOMPARE(error, expected);
    }

    void remoteServerChecksOnlyTheTemporaryFile() {
        AliasRegistry registry(path("Aliases.ini"));
        ScriptedMessages messages;
        QString error;
        // An empty folder fails only on the temporary file; once QuorTmp.db exists registration
        // succeeds with no live file at all, so a remote server skips the data-file checks.
        QVERIFY(!registerAliases(registry, keys("Q", "REMOTE"), messages, &error));
        QVERIFY(error.startsWith("Cannot Locate Interbase Data File : Temporary GDB"));
        touch("QuorTmp.db");
        AliasRegistry fresh(path("Aliases.ini"));
        QVERIFY2(registerAliases(fresh, keys("Q", "REMOTE"), messages, &error), qPrintable(error));
        // The server name is the path from the keys, and QuorHis gets the user name SYSDBA.
        QCOMPARE(fresh.definition(DatabaseAlias::QuorApp).serverName, path("QuorApp.db"));
        QCOMPARE(fresh.definition(DatabaseAlias::QuorHis).userName, QStringLiteral("SYSDBA"));
        // Aliases added for this run only are not written.
        QVERIFY(!AliasRegistry(path("Aliases.ini")).exists(DatabaseAlias::QuorSys));
        QVERIFY(messages.entries().isEmpty());
    }

    void existingAliasesAreRepointedAndSaved() {
        AliasRegistry registry(path("Aliases.ini"));
        // Seeds every alias with an old path and user "X", so each one differs from the keys; a
        // second registry then reads them from disk.
        for (DatabaseAlias alias : allAliases())
            QVERIFY(
                registry.saveDefinition(alias, {"SQLITE", path("old-" + aliasName(alias)), "X"}));
        AliasRegistry saved(path("Aliases.ini"));
        ScriptedMessages messages;
        QString error;
        QVERIFY2(registerAliases(saved, keys("Q", "LOCAL"), messages, &error), qPrintable(error));
        // One message per changed alias, the temporary database excepted.
        QCOMPARE(messages.texts(),
                 (QStringList{"The Database Alias [QuorSys] Connection Changed !\r\nSystem will "
                              "auto define to new Alias Connection.",
                              "The Database Alias [QuorApp] Connection Changed !\r\nSystem will "
                              "auto define to new Alias Connection.",
                              "The Database Alias [QuorStk] Connection Changed !\r\nSystem will "
                              "auto define to new Alias Connection.",
                              "The Database Alias [QuorHis] Connection Changed !\r\nSystem will "
                              "auto define to new Alias Connection."}));
        // Rereading the file shows the new paths were saved, and the QuorStk user replaced with
        // QYDDBA.
        const AliasRegistry reread(path("Aliases.ini"));
        QCOMPARE(reread.definition(DatabaseAlias::QuorStk).serverName, path("QuorStk.db"));
        QCOMPARE(reread.definition(DatabaseAlias::QuorStk).userName, QStringLiteral("QYDDBA"));
        QCOMPARE(reread.definition(DatabaseAlias::QuorTmp).serverName, path("QuorTmp.db"));

        // Paths that already match are saved again without a word.
        messages.clear();
        // After the first run the saved paths equal the keys, so this run finds no change to
        // report.
        AliasRegistry again(path("Aliases.ini"));
        QVERIFY(registerAliases(again, keys("Q", "LOCAL"), messages, &error));
        QVERIFY(messages.entries().isEmpty());
    }

    void serverPathChoosesTheEngine_data() {
        QTest::addColumn<QString>("serverPath");
        QTest::addColumn<QString>("driver");
        QTest::newRow("file") << "/srv/quorvel/QuorSys.db"
                              << "SQLITE";
        QTest::newRow("key=value") << "host=db1 dbname=quorvel"
                                   << "POSTGRES";
        QTest::newRow("address") << "postgresql://db1/quorvel"
                                 << "POSTGRES";
    }
    void serverPathChoosesTheEngine() {
        QFETCH(QString, serverPath);
        QFETCH(QString, driver);
        QCOMPARE(AliasDefinition::driverForServerPath(serverPath), driver);
    }
};

// Runs the tests without a GUI application; the moc include supplies the meta-object code that
// Q_OBJECT needs for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestAliasRegistration)
#include "tst_aliasregistration.moc"
