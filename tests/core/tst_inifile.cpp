/*
 * Checks IniFile, which loads a file when constructed, answers lookups without regard to case, and
 * on save writes the file back with only the set or removed keys changed. The tests cover lookup
 * rules, the keeping of comments, unknown sections, line endings and encoding, the refusal of
 * values with line breaks, and round trips of blank-padded values. They also cover save failures,
 * files that exist but cannot be read, file permissions, and typed reads of booleans and integers.
 * Every test writes its own Test.ini into one temporary folder, which init() clears first.
 */
#include "core/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    void init();

    void lookup_data();
    void lookup();
    void rewriteKeepsEverythingElse();
    void lineEndingsKept_data();
    void lineEndingsKept();
    void newFileUsesCrLf();
    void lineBreakValueRefused();
    void blankValueReadsBack_data();
    void blankValueReadsBack();
    void removeKey();
    void encodingKept_data();
    void encodingKept();
    void saveLeavesNoTemporaryFile();
    void failedSaveReportsReason();
    void unreadableFileIsNeverWritten();
    void permissions_data();
    void permissions();
    void booleans_data();
    void booleans();
    void integers_data();
    void integers();

private:
    // Asserting helpers: a failed open or a short write fails the running test.
    void writeFile(const QByteArray &bytes);
    QByteArray readFile() const;

    // Created once with the test object and shared by every test. QTemporaryDir removes the folder
    // when the object is destroyed.
    QTemporaryDir m_dir;
    QString m_path;
};

// Runs before each test function. Because m_dir outlives single tests, the file left by the
// previous test is removed first.
void TestIniFile::init() {
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("Test.ini"));
    QFile::remove(m_path);
}

void TestIniFile::writeFile(const QByteArray &bytes) {
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray TestIniFile::readFile() const {
    QFile file(m_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestIniFile::lookup_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // Lookups ignore case in both section and key names.
    QTest::newRow("exact") << "GENERAL"
                           << "QTY_PICTURE"
                           << "0.000";
    QTest::newRow("other case") << "general"
                                << "Qty_Picture"
                                << "0.000";
    // Blanks around the key and the value are dropped, so 'cost_method =  AVERAGE  ' reads as
    // 'AVERAGE'.
    QTest::newRow("blanks trimmed") << "GENERAL"
                                    << "COST_METHOD"
                                    << "AVERAGE";
    // One pair of surrounding double quotes is stripped, and the blanks inside it are kept.
    QTest::newRow("quotes removed") << "GENERAL"
                                    << "QUOTED"
                                    << " A ";
    // The file has both [STORE] and [store]. Lookups use the first one, which gives S01 and not
    // S02.
    QTest::newRow("first section of a name wins") << "STORE"
                                                  << "DEFAULT_STORE"
                                                  << "S01";
    QTest::newRow("missing key gives default") << "GENERAL"
                                               << "NOT_THERE"
                                               << "default";
    QTest::newRow("key of another section not seen") << "STORE"
                                                     << "QTY_PICTURE"
                                                     << "default";
}

void TestIniFile::lookup() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    // Lines end in CRLF, and the section is spelled [General] so the lookups with other spellings
    // show that case is ignored.
    writeFile("[General]\r\nQTY_PICTURE=0.000\r\ncost_method =  AVERAGE  \r\nQUOTED=\" A \"\r\n"
              "[STORE]\r\nDEFAULT_STORE=S01\r\n[store]\r\nDEFAULT_STORE=S02\r\n");
    const IniFile ini(m_path);
    QCOMPARE(ini.value(section, key, QStringLiteral("default")), expected);
}

void TestIniFile::rewriteKeepsEverythingElse() {
    writeFile("; shared with the terminals\n"
              "[Database]\n"
              "Default_Server=T\n"
              "# a note\n"
              "TERMINAL_ONLY=keep me\n"
              "\n"
              "[UNKNOWN]\n"
              "X=1\n");
    IniFile ini(m_path);
    // The key is set with a different spelling, and the file keeps its own spelling,
    // 'Default_Server'.
    QVERIFY(ini.setValue(QStringLiteral("DATABASE"), QStringLiteral("DEFAULT_SERVER"),
                         QStringLiteral("Q")));
    QVERIFY(ini.setValue(QStringLiteral("DATABASE"), QStringLiteral("ARCHIVE_GDB"),
                         QStringLiteral("Default GDB")));
    QVERIFY(
        ini.setValue(QStringLiteral("REPORT"), QStringLiteral("LOG_EXT"), QStringLiteral("000")));
    QVERIFY(ini.save());

    // The comments, the blank line and the unknown section come through byte for byte. A new key
    // goes after the last key of its section, before the blank line. A new section is appended at
    // the end, with the file's LF endings.
    QCOMPARE(readFile(), QByteArray("; shared with the terminals\n"
                                    "[Database]\n"
                                    "Default_Server=Q\n"
                                    "# a note\n"
                                    "TERMINAL_ONLY=keep me\n"
                                    "ARCHIVE_GDB=Default GDB\n"
                                    "\n"
                                    "[UNKNOWN]\n"
                                    "X=1\n"
                                    "[REPORT]\n"
                                    "LOG_EXT=000\n"));
    // Names come back in file order, spelled as found in the file or as first given for new ones.
    QCOMPARE(ini.sections(), QStringList({"Database", "UNKNOWN", "REPORT"}));
    QCOMPARE(ini.keys(QStringLiteral("database")),
             QStringList({"Default_Server", "TERMINAL_ONLY", "ARCHIVE_GDB"}));
}

void TestIniFile::lineEndingsKept_data() {
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QByteArray>("expected");

    // New lines take the ending the file already uses.
    QTest::newRow("CRLF") << QByteArray("[A]\r\nK=1\r\n") << QByteArray("[A]\r\nK=2\r\nN=3\r\n");
    QTest::newRow("LF") << QByteArray("[A]\nK=1\n") << QByteArray("[A]\nK=2\nN=3\n");
    // A file without a final line break still has none after new lines are added.
    QTest::newRow("no final line break") << QByteArray("[A]\nK=1") << QByteArray("[A]\nK=2\nN=3");
}

void TestIniFile::lineEndingsKept() {
    QFETCH(QByteArray, original);
    QFETCH(QByteArray, expected);

    writeFile(original);
    IniFile ini(m_path);
    ini.setValue(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("2"));
    ini.setValue(QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("3"));
    QVERIFY(ini.save());
    QCOMPARE(readFile(), expected);
}

void TestIniFile::newFileUsesCrLf() {
    IniFile ini(m_path);
    // With no file yet, exists() is false until save() creates it. With no ending to copy, CRLF is
    // used.
    QVERIFY(!ini.exists());
    ini.setValue(QStringLiteral("STORE"), QStringLiteral("MAIN_STORE"), QStringLiteral("Y"));
    QVERIFY(ini.save());
    QVERIFY(ini.exists());
    QCOMPARE(readFile(), QByteArray("[STORE]\r\nMAIN_STORE=Y\r\n"));
}

void TestIniFile::lineBreakValueRefused() {
    writeFile("[A]\r\nK=1\r\n");
    IniFile ini(m_path);
    // A value holding CR or LF would split into extra lines, here a key X=3, so setValue refuses
    // it and returns false. The lines below confirm that nothing changed.
    QVERIFY(!ini.setValue(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("2\r\nX=3")));
    QVERIFY(!ini.setValue(QStringLiteral("A"), QStringLiteral("NEW"), QStringLiteral("2\n")));
    QVERIFY(!ini.setValue(QStringLiteral("A"), QStringLiteral("NEW"), QStringLiteral("2\r")));
    QCOMPARE(ini.value(QStringLiteral("A"), QStringLiteral("K")), QStringLiteral("1"));
    QVERIFY(!ini.contains(QStringLiteral("A"), QStringLiteral("NEW")));
    // Saving after only refused writes gives back the original bytes.
    QVERIFY(ini.save());
    QCOMPARE(readFile(), QByteArray("[A]\r\nK=1\r\n"));
}

void TestIniFile::blankValueReadsBack_data() {
    QTest::addColumn<QString>("value");

    // Reading trims blanks and strips one pair of quotes, so these values read back unchanged only
    // if saving protects them.
    QTest::newRow("one blank") << " ";
    QTest::newRow("blanks around") << "  A B ";
    QTest::newRow("own quotes") << "\"A\"";
    // An empty value must come back empty, not as the default, so the key is still written.
    QTest::newRow("empty") << "";
}

void TestIniFile::blankValueReadsBack() {
    QFETCH(QString, value);

    IniFile ini(m_path);
    ini.setValue(QStringLiteral("STORE"), QStringLiteral("DEFAULT_STORE"), value);
    QVERIFY(ini.save());
    const IniFile reread(m_path);
    QCOMPARE(reread.value(QStringLiteral("STORE"), QStringLiteral("DEFAULT_STORE"),
                          QStringLiteral("default")),
             value);
}

void TestIniFile::removeKey() {
    writeFile("[A]\r\nK=1\r\nL=2\r\n");
    IniFile ini(m_path);
    // Names match without regard to case, as in lookups.
    ini.removeKey(QStringLiteral("a"), QStringLiteral("k"));
    QVERIFY(!ini.contains(QStringLiteral("A"), QStringLiteral("K")));
    QVERIFY(ini.save());
    QCOMPARE(readFile(), QByteArray("[A]\r\nL=2\r\n"));
}

void TestIniFile::encodingKept_data() {
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QByteArray>("expected");

    // Each file keeps its encoding: UTF-8, UTF-8 with its byte order mark, or Latin-1, where é is
    // the single byte E9. The new value is written in that same encoding.
    QTest::newRow("UTF-8") << QByteArray("[L]\r\nNAME=Caf\xC3\xA9\r\n")
                           << QByteArray("[L]\r\nNAME=Caf\xC3\xA9\r\nNEW=\xC3\xA9\r\n");
    QTest::newRow("UTF-8 with BOM")
        << QByteArray("\xEF\xBB\xBF[L]\r\nNAME=Caf\xC3\xA9\r\n")
        << QByteArray("\xEF\xBB\xBF[L]\r\nNAME=Caf\xC3\xA9\r\nNEW=\xC3\xA9\r\n");
    QTest::newRow("Latin-1") << QByteArray("[L]\r\nNAME=Caf\xE9\r\n")
                             << QByteArray("[L]\r\nNAME=Caf\xE9\r\nNEW=\xE9\r\n");
}

void TestIniFile::encodingKept() {
    QFETCH(QByteArray, original);
    QFETCH(QByteArray, expected);

    writeFile(original);
    IniFile ini(m_path);
    // Whatever the encoding, the value reads as the Unicode text 'Café'.
    QCOMPARE(ini.value(QStringLiteral("L"), QStringLiteral("NAME")), QStringLiteral("Café"));
    ini.setValue(QStringLiteral("L"), QStringLiteral("NEW"), QStringLiteral("é"));
    QVERIFY(ini.save());
    QCOMPARE(readFile(), expected);
}

void TestIniFile::saveLeavesNoTemporaryFile() {
    writeFile("[A]\r\nK=1\r\n");
    IniFile ini(m_path);
    ini.setValue(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("2"));
    QVERIFY(ini.save());
    // Hidden entries are listed too, so a temporary file left behind by the save would show up
    // here.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("Test.ini")});
}

void TestIniFile::failedSaveReportsReason() {
    // The parent folder does not exist, so save() must fail and fill in the reason.
    IniFile ini(m_dir.filePath(QStringLiteral("missing/Test.ini")));
    ini.setValue(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("1"));
    QString error;
    QVERIFY(!ini.save(&error));
    QVERIFY(!error.isEmpty());
}

// A file that exists but cannot be read is an error, not an empty document to write over. A
// folder in the file's place cannot be read even by root.
void TestIniFile::unreadableFileIsNeverWritten() {
    // A folder named Test.ini takes the file's place.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("Test.ini")));
    IniFile ini(m_path);
    QVERIFY(!ini.isReadable());
    QVERIFY(ini.readError().contains(QStringLiteral("Test.ini")));
    QVERIFY(!ini.reload());
    ini.setValue(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("1"));
    QString error;
    QVERIFY(!ini.save(&error));
    // The save fails with the read error itself, and the folder is left as it was.
    QCOMPARE(error, ini.readError());
    QVERIFY(QFileInfo(m_path).isDir());
    // Removing the folder frees the path for init() and later tests, because QFile::remove does
    // not delete folders.
    QVERIFY(QDir(m_dir.path()).rmdir(QStringLiteral("Test.ini")));
}

// A file with credentials is written for its owner alone; any other save keeps what the file had.
void TestIniFile::permissions_data() {
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("ownerOnly");
    QTest::addColumn<bool>("othersMayRead");
    // The shared rows start from owner read and write plus read for group and others.
    QTest::newRow("new, owner only") << false << true << false;
    QTest::newRow("shared file made owner only") << true << true << false;
    QTest::newRow("shared file kept") << true << false << true;
}

void TestIniFile::permissions() {
    QFETCH(bool, existing);
    QFETCH(bool, ownerOnly);
    QFETCH(bool, othersMayRead);
    // Only the rows for an existing file write it first and open it to group and others.
    if (existing) {
        writeFile("[A]\r\nK=1\r\n");
        QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ReadGroup | QFile::ReadOther));
    }
    IniFile ini(m_path);
    ini.setOwnerOnly(ownerOnly);
    ini.setValue(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("2"));
    QVERIFY(ini.save());
    const QFile::Permissions permissions = QFile::permissions(m_path);
    // The owner can read the saved file in every row.
    QVERIFY(permissions.testFlag(QFile::ReadOwner));
    QCOMPARE(permissions.testFlag(QFile::ReadGroup), othersMayRead);
    QCOMPARE(permissions.testFlag(QFile::ReadOther), othersMayRead);
}

void TestIniFile::booleans_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");

    // Any integer other than 0 is true. Text that is not an integer, an empty value or a missing
    // key gives the default.
    QTest::newRow("0 is false") << QByteArray("B=0") << true << false;
    QTest::newRow("1 is true") << QByteArray("B=1") << false << true;
    QTest::newRow("other integer is true") << QByteArray("B=-7") << false << true;
    // 'T' is not taken as true. It is no integer, so the default, false here, comes back.
    QTest::newRow("T is no integer") << QByteArray("B=T") << false << false;
    QTest::newRow("text gives default") << QByteArray("B=yes") << true << true;
    QTest::newRow("empty gives default") << QByteArray("B=") << true << true;
    QTest::newRow("missing gives default") << QByteArray("OTHER=0") << true << true;
}

void TestIniFile::booleans() {
    QFETCH(QByteArray, line);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);

    writeFile("[S]\r\n" + line + "\r\n");
    const IniFile ini(m_path);
    QCOMPARE(ini.boolValue(QStringLiteral("S"), QStringLiteral("B"), defaultValue), expected);
}

void TestIniFile::integers_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("expectedOk");

    // Blanks around the number are trimmed before parsing.
    QTest::newRow("integer") << QByteArray("N= 12 ") << 12 << true;
    QTest::newRow("negative") << QByteArray("N=-3") << -3 << true;
    // A missing key gives the default and still sets ok to true. Only a present value that is not
    // a whole number sets ok to false.
    QTest::newRow("missing gives default") << QByteArray("OTHER=1") << 5 << true;
    QTest::newRow("text gives default, not ok") << QByteArray("N=abc") << 5 << false;
    QTest::newRow("empty gives default, not ok") << QByteArray("N=") << 5 << false;
    QTest::newRow("decimal is no integer") << QByteArray("N=1.5") << 5 << false;
}

void TestIniFile::integers() {
    QFETCH(QByteArray, line);
    QFETCH(int, expected);
    QFETCH(bool, expectedOk);

    writeFile("[S]\r\n" + line + "\r\n");
    const IniFile ini(m_path);
    // Starting ok at the opposite of the expected value proves that intValue writes it.
    bool ok = !expectedOk;
    QCOMPARE(ini.intValue(QStringLiteral("S"), QStringLiteral("N"), 5, &ok), expected);
    QCOMPARE(ok, expectedOk);
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
