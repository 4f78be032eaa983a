/*
 * Tests how the program folder is located and prepared. The locate rows show the precedence: the
 * home environment variable first, then the executable's own folder when it holds Register.ini,
 * then a folder under the user's generic data location. The ensure tests check that
 * ensureProgramFolder creates the default subfolders and settings files with every key
 * RunningConfig lists. They also check that it keeps existing files byte for byte, and that it
 * fails with a message when the folder cannot be made or a settings name is taken by a folder.
 * Each test function and data row gets a fresh temporary directory from init, and the variable is
 * cleared on both sides.
 */
#include "core/IniFile.h"
#include "core/ProgramFolder.h"
#include "core/RunningConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestProgramFolder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void locate_data();
    void locate();
    void ensureCreatesDefaults();
    void ensureLeavesExistingFilesAlone();
    void ensureReportsFailure();
    void ensureRefusesUnreadableSettings_data();
    void ensureRefusesUnreadableSettings();

private:
    void writeFile(const QString &path, const QByteArray &bytes);
    QByteArray readFile(const QString &path);

    // Replaced in init before every test function and row, so each starts in an empty folder; the
    // previous QTemporaryDir is destroyed when replaced, which removes its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestProgramFolder::initTestCase() {
    // Test mode points QStandardPaths at test-only locations, so the data-folder row never
    // resolves into the real user's data folder.
    QStandardPaths::setTestModeEnabled(true);
}

void TestProgramFolder::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Cleared here as well as in cleanup, so a value inherited from the shell cannot make every
    // row resolve to the home folder.
    qunsetenv("QUORVEL_HOME");
}

void TestProgramFolder::cleanup() {
    qunsetenv("QUORVEL_HOME");
}

void TestProgramFolder::writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // QVERIFY and QCOMPARE inside a helper only return from the helper, so the calling test
    // records the failure but keeps running.
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray TestProgramFolder::readFile(const QString &path) {
    QFile file(path);
    // A missing or unreadable file reads as an empty array, so the caller's QCOMPARE fails with a
    // visible difference instead of stopping early.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestProgramFolder::locate_data() {
    QTest::addColumn<bool>("homeSet");
    QTest::addColumn<bool>("registerIniBesideExecutable");
    QTest::addColumn<QString>("expected");

    // The first row also writes Register.ini beside the executable, proving that the variable
    // outranks a portable install.
    QTest::newRow("QUORVEL_HOME wins") << true << true << "home";
    QTest::newRow("portable install") << false << true << "exe";
    QTest::newRow("user's data folder") << false << false << "data";
}

void TestProgramFolder::locate() {
    QFETCH(bool, homeSet);
    QFETCH(bool, registerIniBesideExecutable);
    QFETCH(QString, expected);

    const QString home = m_dir->filePath(QStringLiteral("home"));
    const QString executableDir = m_dir->filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(executableDir));
    if (homeSet)
        qputenv("QUORVEL_HOME", QFile::encodeName(home));
    if (registerIniBesideExecutable)
        writeFile(executableDir + QStringLiteral("/Register.ini"), "[STORE]\r\n");

    // Built from the same writable location that locateProgramFolder is expected to use, under
    // test mode.
    const QString dataFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
        QStringLiteral("/quorvel-office");
    const QString expectedFolder = expected == u"home"  ? home
                                   : expected == u"exe" ? executableDir
                                                        : dataFolder;
    QCOMPARE(locateProgramFolder(executableDir), expectedFolder);
}

void TestProgramFolder::ensureCreatesDefaults() {
    const QString folder = m_dir->filePath(QStringLiteral("office"));
    QString error;
    QVERIFY2(ensureProgramFolder(folder, &error), qPrintable(error));

    const QDir dir(folder);
    for (const char *subFolder :
         {"Language", "Picture", "Log", "Data", "Reports/Listing", "Reports/Misc"})
        QVERIFY2(dir.exists(QString::fromLatin1(subFolder)), subFolder);
    QVERIFY(dir.exists(QStringLiteral("ESLSetup.ini")));
    QVERIFY(dir.exists(QStringLiteral("Report.ini")));

    // Every key in RunningConfig's register and setup key lists must be present in the new files,
    // so a key added to those lists also needs a written default.
    const IniFile registerIni(dir.filePath(QStringLiteral("Register.ini")));
    const IniFile setupIni(dir.filePath(QStringLiteral("Setup.ini")));
    for (const ConfigKey &entry : RunningConfig::registerIniKeys())
        QVERIFY2(registerIni.contains(entry.section, entry.key), qPrintable(entry.key));
    for (const ConfigKey &entry : RunningConfig::setupIniKeys())
        QVERIFY2(setupIni.contains(entry.section, entry.key), qPrintable(entry.key));

    // Reading the defaults back shows that store and printer default to a single space, and that
    // the report folders are absolute paths inside the new folder.
    const RunningConfig config = RunningConfig::read(registerIni, setupIni);
    QCOMPARE(config.store.defaultStore, QStringLiteral(" "));
    QCOMPARE(config.defaultPrinter, QStringLiteral(" "));
    QCOMPARE(config.database.archiveGdb, QStringLiteral("Default GDB"));
    QCOMPARE(config.database.userName, QStringLiteral("QYDDBA"));
    QCOMPARE(config.report.listing, dir.filePath(QStringLiteral("Reports/Listing")));
    QCOMPARE(config.report.misc, dir.filePath(QStringLiteral("Reports/Misc")));
    QCOMPARE(config.general.costMethod, QStringLiteral("AVERAGE"));
    QCOMPARE(config.pictures.exchange.decimals, 4);
}

void TestProgramFolder::ensureLeavesExistingFilesAlone() {
    const QString folder = m_dir->path();
    // Uses plain LF endings, so any rewrite of the file, even one that only changes line endings,
    // fails the byte comparison.
    writeFile(folder + QStringLiteral("/Register.ini"), "[STORE]\nDEFAULT_STORE=S01\n");
    writeFile(folder + QStringLiteral("/Report.ini"), "; layouts\n");

    QString error;
    QVERIFY2(ensureProgramFolder(folder, &error), qPrintable(error));
    QCOMPARE(readFile(folder + QStringLiteral("/Register.ini")),
             QByteArray("[STORE]\nDEFAULT_STORE=S01\n"));
    QCOMPARE(readFile(folder + QStringLiteral("/Report.ini")), QByteArray("; layouts\n"));
    // Setup.ini was absent and is still created, so ensure fills in each missing file instead of
    // skipping a folder that already holds settings.
    QVERIFY(QFile::exists(folder + QStringLiteral("/Setup.ini")));
}

void TestProgramFolder::ensureReportsFailure() {
    // A file where the folder should be cannot be bypassed, even by root.
    const QString blocker = m_dir->filePath(QStringLiteral("blocker"));
    writeFile(blocker, "");
    QString error;
    // A path component is a regular file, so no folder can be made beneath it.
    QVERIFY(!ensureProgramFolder(blocker + QStringLiteral("/office"), &error));
    QVERIFY(!error.isEmpty());
}

void TestProgramFolder::ensureRefusesUnreadableSettings_data() {
    QTest::addColumn<QString>("name");
    // One row per settings file; the error text must name whichever file is blocked.
    for (const char *name : {"Register.ini", "Setup.ini", "Report.ini", "Aliases.ini"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// A settings file that cannot be read (a folder in its place, which even root cannot read)
// stops the program with its name instead of running on defaults, and nothing is written.
void TestProgramFolder::ensureRefusesUnreadableSettings() {
    QFETCH(QString, name);
    const QString folder = m_dir->path();
    QVERIFY(QDir(folder).mkdir(name));
    QString error;
    QVERIFY(!ensureProgramFolder(folder, &error));
    QVERIFY2(error.contains(name), qPrintable(error));
    // The standalone readability check must reach the same verdict as ensureProgramFolder.
    QVERIFY(!settingsFilesReadable(folder, &error));
    QVERIFY(QFileInfo(folder + u'/' + name).isDir());
    // No files at all may appear, so defaults for the other settings must not be written before
    // the unreadable one is found.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
}

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
