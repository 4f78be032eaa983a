/*
 * Covers what Startup does before the main window opens: building the list of database sets from
 * the registration keys, stopping on a missing database file or an unreadable shelf-label set-up,
 * choosing the start-up picture, and allowing one running instance through a lock file.
 * Startup::run reads its ini files from the program folder it was given, reports to a
 * ScriptedMessages object and returns false when start-up must end. Each case writes its ini files
 * and folders into a fresh temporary directory.
 */
#include "core/Progress.h"
#include "core/RunningConfig.h"
#include "core/ScriptedMessages.h"
#include "shell/DatabaseSetList.h"
#include "shell/SingleInstanceLock.h"
#include "shell/Startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Start-up before the main window: database sets, alias failure, picture, single instance.
class TestStartup : public QObject {
    Q_OBJECT

private:
    // The file closes when it leaves scope, so the bytes are on disk before the caller goes on.
    static void write(const QString &path, const QByteArray &text) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

private slots:
    void databaseSets_data() {
        QTest::addColumn<QString>("reregister");
        QTest::addColumn<QString>("archiveGdb");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("hint");
        // Expected entries are the default set followed by the archive years, newest first.
        const QStringList years{"Default GDB", "2024 Archive GDB", "2021 Archive GDB"};
        QTest::newRow("default") << ""
                                 << "Default GDB" << years << 0 << "";
        QTest::newRow("archive selected") << ""
                                          << "2021 Archive GDB" << years << 2 << "";
        // An ARCHIVE_GDB value missing from the list selects index 0, the default set.
        QTest::newRow("unknown entry keeps the default") << ""
                                                         << "1999 Archive GDB" << years << 0 << "";
        // Re-registering drops the archive entries whatever ARCHIVE_GDB names, and the hint tells
        // how to bring them back.
        QTest::newRow("re-registering lists no archives")
            << "T"
            << "2021 Archive GDB" << QStringList{"Default GDB"} << 0
            << QStringLiteral(
                   "To Enable View Of Purged GDB, Please Un-Tick Re-Register GDB In Registration.");
    }
    void databaseSets() {
        QFETCH(QString, reregister);
        QFETCH(QString, archiveGdb);
        QFETCH(QStringList, entries);
        QFETCH(int, selected);
        QFETCH(QString, hint);
        QTemporaryDir archive;
        QDir folder(archive.path());
        // 2004 is more than twenty years back; a file named like a year is not a folder.
        for (const char *year : {"2024", "2021", "2004"})
            QVERIFY(folder.mkdir(year));
        write(folder.filePath("2023"), "not a folder");
        DatabaseKeys keys;
        keys.defaultServer = QStringLiteral("Q");
        keys.databaseServer = QStringLiteral("LOCAL");
        keys.quorPurgePath = archive.path();
        keys.reregisterDatabase = reregister;
        keys.archiveGdb = archiveGdb;

        // The current year is passed in, so the expected list stays the same whatever the date the
        // test runs on.
        const DatabaseSetList list = DatabaseSetList::build(keys, 2024);
        QCOMPARE(list.entries, entries);
        QCOMPARE(list.selected, selected);
        QCOMPARE(list.hint, hint);
        // isArchive must be true exactly when an entry other than the default is selected.
        QCOMPARE(list.isArchive(), selected > 0);
    }

    void archiveSetIsAnnounced() {
        QTemporaryDir folder;
        // Startup works from the real date here, so the archive folder and the ARCHIVE_GDB name
        // take the current year.
        QDir(folder.path()).mkpath("Archive/" + QString::number(QDate::currentDate().year()));
        const QString archive = QString::number(QDate::currentDate().year()) + " Archive GDB";
        write(folder.filePath("Register.ini"),
              "[DATABASE]\r\nDEFAULT_SERVER=Q\r\nDATABASE_SERVER=LOCAL\r\nQUOR_PURGE_PATH=" +
                  folder.filePath("Archive").toUtf8() + "\r\nARCHIVE_GDB=" + archive.toUtf8() +
                  "\r\n");
        ScriptedMessages messages;
        NullProgress progress;
        Startup startup(folder.path());
        // Selecting an archive does not end start-up; it only adds one warning.
        QVERIFY(startup.run(messages, progress));
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Archive GDB Connection Detected !")});
        QCOMPARE(messages.entries().first().kind, ScriptedMessages::Kind::Warning);
        QCOMPARE(startup.environment().databaseSets.selectedEntry(), archive);
    }

    void missingDatabaseFileEndsStartUp() {
        QTemporaryDir folder;
        // The folder "nowhere" is never created, so this path cannot exist.
        const QString missing = folder.filePath("nowhere/system.db");
        write(folder.filePath("Register.ini"),
              "[DATABASE]\r\nREREGISTER_DATABASE=T\r\nDEFAULT_SERVER=Q\r\nDATABASE_SERVER=LOCAL\r\n"
              "QUORSYS_SERVER=" +
                  missing.toUtf8() + "\r\nQUORSYS_FILE=" + missing.toUtf8() + "\r\n");
        ScriptedMessages messages;
        NullProgress progress;
        QVERIFY(!Startup(folder.path()).run(messages, progress));
        // The error names the set and puts the missing path on a second line after CRLF.
        QCOMPARE(messages.texts().last(),
                 "Cannot Locate Interbase Data File : System GDB\r\n" + missing);
        QCOMPARE(messages.entries().last().kind, ScriptedMessages::Kind::Error);
    }

    // The shelf-label set-up is read once at start-up and kept for the export; a file that is
    // there but cannot be read stops the program rather than pass for an empty one.
    void shelfLabelSetupIsReadAtStartUp() {
        QTemporaryDir folder;
        // CRLF line ends, as in the other ini files written here.
        write(folder.filePath("ESLSetup.ini"), "[FILE]\r\nPOS_TYPE=csv\r\n");
        ScriptedMessages messages;
        NullProgress progress;
        Startup startup(folder.path());
        QVERIFY(startup.run(messages, progress));
        QCOMPARE(startup.environment().shelfLabelSetup.value("FILE", "POS_TYPE"),
                 QStringLiteral("csv"));

        QVERIFY(QFile::remove(folder.filePath("ESLSetup.ini")));
        // A folder under the file's name is there but cannot be read as a file.
        QVERIFY(QDir(folder.path()).mkdir("ESLSetup.ini"));
        QVERIFY(!Startup(folder.path()).run(messages, progress));
        // The same messages object is reused, so only the last message belongs to the second run.
        QVERIFY2(messages.texts().last().contains("ESLSetup.ini"),
                 qPrintable(messages.texts().last()));
        QCOMPARE(messages.entries().last().kind, ScriptedMessages::Kind::Error);
    }

    void picture() {
        QTemporaryDir folder;
        QDir(folder.path()).mkdir("Picture");
        const QString licensee = folder.filePath("licensee.png");
        const QString standard = folder.filePath("Picture/QydPosW.bmp");
        // Neither picture exists yet, so no picture is found.
        QCOMPARE(Startup::findPicture(licensee, folder.path()), QString());
        write(standard, "bmp");
        // The standard picture under Picture is used while the licensee's picture is missing.
        QCOMPARE(Startup::findPicture(licensee, folder.path()), standard);
        write(licensee, "png");
        // Once it exists, the licensee's picture is chosen over the standard one.
        QCOMPARE(Startup::findPicture(licensee, folder.path()), licensee);
    }

    void oneInstanceAtATime() {
        QTemporaryDir folder;
        const QString path = folder.filePath("QUORVEL_POS_OFFICE.lock");
        {
            SingleInstanceLock first(path);
            QVERIFY(first.tryLock());
            SingleInstanceLock second(path);
            // A second lock on the same path fails while the first holds it, even within one
            // process.
            QVERIFY(!second.tryLock());
        }
        // A lock whose process is gone is taken over.
        write(path, "999999999\nquorvel-office\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        SingleInstanceLock afterCrash(path);
        QVERIFY(afterCrash.tryLock());
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
