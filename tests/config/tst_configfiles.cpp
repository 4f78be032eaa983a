/*
 * Tests how the configuration keys map between stored text and control values, and how ConfigFiles
 * writes them back. Table-driven rows give each key's shown value for a stored text, or for a
 * missing key, and the text written for that value. Each row is checked both directly and by
 * loading a real file. Other tests start from the fixed Register.ini and Setup.ini bytes at the
 * end of the file. They check that an unchanged write keeps every byte, that a change rewrites
 * only its keys, that one unwritable file leaves all files untouched, and that applied settings
 * match a fresh read. The ESL tests cover defaults and list rewrites. Each test works in its own
 * QTemporaryDir.
 */
#include "config/AppliedSettings.h"
#include "config/ConfigFiles.h"
#include "config/EslSettings.h"
#include "config/SettingRows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The configuration window's keys: what a control shows for each stored text, what it writes,
// and that only what the user changed is written.
class TestConfigFiles : public QObject {
    Q_OBJECT

private:
    // A file that cannot be opened reads as empty, so comparing it with expected bytes fails
    // instead of reading stale data.
    static QByteArray readBytes(const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Writes the bytes exactly as given, so the CRLF line ends, comments and spacing reach the
    // file unchanged.
    static void writeBytes(const QString &path, const QByteArray &bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Fixtures with lower-case values, comment lines, keys no control edits, an out-of-range
    // choice and a quoted picture with a leading space. They are defined below the class.
    static const QByteArray kRegister;
    static const QByteArray kSetup;

private slots:
    // Besides uniqueness, settingRow(key) must return the address of this very row, so a lookup
    // never lands on another row with the same key.
    void keysAreUnique() {
        QSet<QString> keys;
        for (const SettingRow &row : settingRows()) {
            QVERIFY2(!keys.contains(row.key), qPrintable(row.key));
            keys.insert(row.key);
            QVERIFY(settingRow(row.key) == &row);
        }
    }

    // present false means the key is absent from the file; stored is its text when present; shown
    // is the control's value; written is the text storedText gives back for that value.
    void shownAndWritten_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QVariant>("shown");
        QTest::addColumn<QString>("written");
        // Turns the Latin-1 literals into QStrings so that each case stays on one line.
        auto row = [](const char *name, const char *key, bool present, const char *stored,
                      const QVariant &shown, const char *written) {
            QTest::newRow(name) << QString::fromLatin1(key) << present
                                << QString::fromLatin1(stored) << shown
                                << QString::fromLatin1(written);
        };
        row("T/F set", "ENTER_TO_TAB", true, "T", true, "T");
        row("T/F lower case", "ENTER_TO_TAB", true, "t", true, "T");
        row("T/F missing", "ENTER_TO_TAB", false, "", false, "F");
        row("T/F blank", "ENTER_TO_TAB", true, "", false, "F");
        // Unlike ENTER_TO_TAB, TRANSLATE shows a lower-case t as unticked, so case handling
        // differs from key to key.
        row("T/F as stored, lower case", "TRANSLATE", true, "t", false, "F");
        row("T/F as stored", "SCANNING_OPTION", true, "T", true, "T");
        row("ticked by default", "DISCOUNTABLE", false, "", true, "T");
        // Both keys in this group are "unless F" keys, but a missing key shows ticked for
        // ENABLE_LINKAGE_ENTRY and unticked for PACKAGE_WITH_PLU_PRICE.
        row("unless F, missing: in force", "ENABLE_LINKAGE_ENTRY", false, "", true, "T");
        row("unless F, lower f", "ENABLE_LINKAGE_ENTRY", true, "f", false, "F");
        row("unless F, other text", "PACKAGE_WITH_PLU_PRICE", true, "X", true, "T");
        row("unless F, missing", "PACKAGE_WITH_PLU_PRICE", false, "", false, "F");
        row("Y/N missing ticked", "MAIN_STORE", false, "", true, "Y");
        row("Y/N lower case", "MAIN_STORE", true, "n", false, "N");
        row("Y/N set", "DEFAULT_SALES_TAX", true, "Y", true, "Y");
        row("Y/N off", "DEFAULT_PURCHASE_TAX", true, "N", false, "N");
        row("Y/N default ticked", "ALLOW_DELETE_BARCODE", false, "", true, "Y");
        // The number 2 shows ticked and is written back as 1. The text "yes" is not a number, so
        // it shows unticked and writes 0.
        row("boolean number", "INFORMATION_CENTER", true, "2", true, "1");
        row("boolean no number", "INFORMATION_CENTER", true, "yes", false, "0");
        row("boolean missing", "GENERAL_ROUNDING_CALCULATION", false, "", false, "0");
        row("text kept as typed", "TRANSLATE_NAME", true, "Kedai mini", "Kedai mini", "Kedai mini");
        row("picture missing: in force", "QTY_PICTURE", false, "", "0.000", "0.000");
        row("amount picture missing", "AMT_PICTURE", false, "", "0.00", "0.00");
        row("linkage missing", "DEFAULT_BRAND", false, "", "-", "-");
        row("nplu missing", "DEFAULT_NPLU_LINKAGE", false, "", "-NPLU", "-NPLU");
        row("reorder missing", "REORDER_LEVEL", false, "", "1", "1");
        row("head digits missing", "HEAD_FLAG_DIGIT", false, "", "7", "7");
        // Match-mode choices show an index: a missing key gives 1 and writes B, a lower-case e
        // gives 0 and writes E, and an unknown Z gives 2 and writes P.
        row("match mode missing: in force", "DEFAULT_TRIMING_SEARCH_RECORD", false, "", 1, "B");
        row("match mode lower case", "DEFAULT_TRIMING_SEARCH_RECORD", true, "e", 0, "E");
        row("match mode other", "DEFAULT_TRIMING_SEARCH_RECORD", true, "Z", 2, "P");
        // A lower-case d shows index 0, and index 0 writes P, so the stored text is not kept.
        row("trim search as stored", "DEFAULT_TRIM_SEARCH", true, "d", 0, "P");
        row("trim search", "DEFAULT_TRIM_SEARCH", true, "A", 4, "A");
        row("full listing", "FULL_EXPAND", true, "y", 0, "Y");
        row("short listing missing", "FULL_EXPAND", false, "", 1, "N");
        row("rounding method", "PRICE_ROUNDING_METHOD", true, "3", 3, "3");
        row("report title other", "TITLE", true, "9", 0, "0");
        row("voucher type", "TYPE", true, "VST", 1, "VST");
        // A TYPE outside the choices shows -1, meaning no choice, and writes empty text.
        row("voucher type other: no choice", "TYPE", true, "XX", -1, "");
        row("tax after discount other", "TAX2_DISC", true, "y", 1, "N");
        row("taxable status missing", "TAX3_TYPE", false, "", 0, "E");
    }
    void shownAndWritten() {
        QFETCH(QString, key);
        QFETCH(bool, present);
        QFETCH(QString, stored);
        QFETCH(QVariant, shown);
        QFETCH(QString, written);
        const SettingRow *row = settingRow(key);
        QVERIFY(row);
        // A null pointer stands for a missing key, while &stored is a key that is present, even
        // when its text is empty. Compare "T/F missing" with "T/F blank".
        const QVariant value = shownValue(*row, present ? &stored : nullptr);
        QCOMPARE(value, shown);
        // The round trip normalises the spelling, for example a stored t is written back as T.
        QCOMPARE(storedText(*row, value), written);
        // Through the files: the same shown value from a real file.
        QTemporaryDir folder;
        const QString path =
            folder.filePath(row->file == SettingFile::Register ? QStringLiteral("Register.ini")
                                                               : QStringLiteral("Setup.ini"));
        // When the key is absent, no file is written at all, so load() must succeed in an empty
        // folder.
        if (present)
            writeBytes(path, ("[" + row->section + "]\r\n" + key + "=" + stored + "\r\n").toUtf8());
        ConfigFiles files(folder.path());
        QVERIFY(files.load(nullptr));
        // The value loaded from the file must equal the one shownValue gave directly.
        QCOMPARE(files.shownValues().value(key), shown);
    }

    // Opening and pressing OK without a change writes nothing: odd spellings, blanks, unknown
    // keys and comments all stay byte for byte.
    void unchangedWriteKeepsTheFiles() {
        QTemporaryDir folder;
        writeBytes(folder.filePath(QStringLiteral("Register.ini")), kRegister);
        writeBytes(folder.filePath(QStringLiteral("Setup.ini")), kSetup);
        ConfigFiles files(folder.path());
        QVERIFY(files.load(nullptr));
        QString error;
        // An empty change map must leave both files byte for byte, including the lower-case y, the
        // comment lines and LOCAL_ONLY.
        QVERIFY(files.write({}, &error));
        QCOMPARE(readBytes(folder.filePath(QStringLiteral("Register.ini"))), kRegister);
        QCOMPARE(readBytes(folder.filePath(QStringLiteral("Setup.ini"))), kSetup);
    }

    // A changed control writes its key in the stored form and leaves the rest of the file.
    void changedKeysOnlyAreWritten() {
        QTemporaryDir folder;
        writeBytes(folder.filePath(QStringLiteral("Register.ini")), kRegister);
        writeBytes(folder.filePath(QStringLiteral("Setup.ini")), kSetup);
        ConfigFiles files(folder.path());
        QVERIFY(files.load(nullptr));
        QString error;
        // TYPE -1 equals what the stored XX already shows, so Register.ini stays as it was. In
        // Setup.ini the match mode changes in place from e to P, and ATTRIBUTE_SIZE=T is appended
        // along with SHOW_ATTR_SIZE=Y, which is not in the change map.
        QVERIFY2(files.write({{QStringLiteral("ATTRIBUTE_SIZE"), true},
                              {QStringLiteral("TYPE"), -1},
                              {QStringLiteral("DEFAULT_TRIMING_SEARCH_RECORD"), 2}},
                             &error),
                 qPrintable(error));
        QCOMPARE(readBytes(folder.filePath(QStringLiteral("Register.ini"))), kRegister);
        const QByteArray setup = readBytes(folder.filePath(QStringLiteral("Setup.ini")));
        QCOMPARE(setup, QByteArray("; shared with the terminals\r\n"
                                   "[GENERAL]\r\n"
                                   "ENTER_TO_TAB=t\r\n"
                                   "LOCAL_ONLY=keep me\r\n"
                                   "QTY_PICTURE=\" 0.00\"\r\n"
                                   "DEFAULT_TRIMING_SEARCH_RECORD=P\r\n"
                                   "ATTRIBUTE_SIZE=T\r\n"
                                   "SHOW_ATTR_SIZE=Y\r\n"));
    }

    // A file that cannot be written stops the others too: every file stays as it was.
    void filesAreWrittenTogetherOrNotAtAll() {
        QTemporaryDir folder;
        writeBytes(folder.filePath(QStringLiteral("Register.ini")), kRegister);
        writeBytes(folder.filePath(QStringLiteral("Setup.ini")), kSetup);
        const QString esl = folder.filePath(QStringLiteral("ESLSetup.ini"));
        writeBytes(esl, "[FILE]\r\nPOS_TYPE=CSV\r\n");
        ConfigFiles files(folder.path());
        QVERIFY(files.load(nullptr));
        IniFile shelfLabels(esl);
        // The shelf-label file is changed from CSV to TXT and passed as an extra file to write, so
        // all three files would change.
        shelfLabels.setValue(QStringLiteral("FILE"), QStringLiteral("POS_TYPE"), "TXT");
        // Setup.ini can no longer be written: a folder stands where it was.
        QVERIFY(QFile::remove(folder.filePath(QStringLiteral("Setup.ini"))));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Setup.ini")));
        QString error;
        // The MAIN_STORE change, away from the stored y, would touch Register.ini, and
        // ATTRIBUTE_SIZE would touch Setup.ini, which is now a folder.
        QVERIFY(!files.write(
            {{QStringLiteral("MAIN_STORE"), false}, {QStringLiteral("ATTRIBUTE_SIZE"), true}},
            &error, {&shelfLabels}));
        QVERIFY2(error.contains(folder.filePath(QStringLiteral("Setup.ini"))), qPrintable(error));
        QCOMPARE(readBytes(folder.filePath(QStringLiteral("Register.ini"))), kRegister);
        QCOMPARE(readBytes(esl), QByteArray("[FILE]\r\nPOS_TYPE=CSV\r\n"));
        // Listing only files shows no leftover files beside the two originals. The Setup.ini
        // folder is not a file, so it is not listed.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 (QStringList{"ESLSetup.ini", "Register.ini"}));
    }

    // Every Setup.ini [GENERAL] key the window edits and the running values hold is the running
    // value after Apply, for the windows opened next.
    void appliedKeysReachTheRunningValues_data() {
        QTest::addColumn<QString>("key");
        QStringList running;
        // Only keys in both the running config's GENERAL section and the Setup.ini setting rows
        // become cases.
        for (const ConfigKey &key : RunningConfig::setupIniKeys()) {
            if (key.section == QStringLiteral("GENERAL"))
                running.append(key.key);
        }
        for (const SettingRow &row : settingRows()) {
            if (row.file == SettingFile::Setup && running.contains(row.key))
                QTest::newRow(qPrintable(row.key)) << row.key;
        }
    }
    void appliedKeysReachTheRunningValues() {
        QFETCH(QString, key);
        QTemporaryDir folder;
        writeBytes(folder.filePath(QStringLiteral("Register.ini")), kRegister);
        writeBytes(folder.filePath(QStringLiteral("Setup.ini")), kSetup);
        ConfigFiles files(folder.path());
        QVERIFY(files.load(nullptr));
        const RunningConfig before =
            RunningConfig::read(files.file(SettingFile::Register), files.file(SettingFile::Setup));
        const SettingRow &row = *settingRow(key);
        const QVariant shown = files.shownValues().value(key);
        QVariant changed;
        // A choice moves to the next index with wrap-around: shown 2 of 3 choices gives 0, and a
        // shown -1 gives 0. A text gets "0" appended, and anything else is toggled.
        if (row.form == SettingForm::Choice)
            changed = (shown.toInt() + 1) % int(row.choices.size());
        else if (row.form == SettingForm::Text)
            changed = shown.toString() + QStringLiteral("0");
        else
            changed = !shown.toBool();
        QString error;
        QVERIFY2(files.write({{key, changed}}, &error), qPrintable(error));
        const RunningConfig written =
            RunningConfig::read(files.file(SettingFile::Register), files.file(SettingFile::Setup));
        // If neither general nor pictures changed, the key would reach no running value and the
        // comparison below would prove nothing.
        QVERIFY2(!(written.general == before.general && written.pictures == before.pictures),
                 "the change reaches no running value");
        // Applying the written files over the old running values must give what a fresh read of
        // those files gives.
        const RunningConfig applied = appliedRunningConfig(
            before, files.file(SettingFile::Register), files.file(SettingFile::Setup));
        QVERIFY(applied.general == written.general);
        QVERIFY(applied.pictures == written.pictures);
    }

    void eslDefaultsWithoutAFile() {
        QTemporaryDir folder;
        // The folder is empty, so reading gives only the defaults. writeTo() and save() then
        // create the file.
        IniFile ini(folder.filePath(QStringLiteral("ESLSetup.ini")));
        const EslSettings esl = EslSettings::read(ini);
        QCOMPARE(esl.batchFields, QStringList({"TAG_ID", "EAN", "DIRECTION", "SHELF_ID"}));
        QVERIFY(esl.databaseFields.isEmpty());
        esl.writeTo(ini);
        QVERIFY(ini.save());
        IniFile written(ini.path());
        // The fourth batch field, at index 3, is stored as FIELD_3.
        QCOMPARE(written.value("BATCH", "FIELD_3"), QStringLiteral("SHELF_ID"));
        QCOMPARE(written.value("BATCH", "FIELD_TAGID"), QStringLiteral("S_SHELFCODE"));
        QCOMPARE(written.value("BATCH", "FIELD_SHELFID"), QStringLiteral("M_DESC"));
        QCOMPARE(written.value("BATCH", "FIELD_DIRECTION"), QStringLiteral("0 - Default"));
        QCOMPARE(written.value("FILE", "POS_DELIMITED"), QStringLiteral(","));
        QCOMPARE(written.value("FILE", "BATCH_DELIMITED"), QStringLiteral(","));
        // Reading the written file gives back equal settings.
        QCOMPARE(EslSettings::read(written), esl);
    }

    // A shorter list leaves none of the old entries behind, and reading stops at the first gap.
    void eslListsAreRewrittenWhole() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("ESLSetup.ini"));
        // SEL_FIELD_3 is missing, so reading stops after index 2 and LOST is never read. FIELD_1
        // replaces only index 1 of the default batch list.
        writeBytes(path, "[POS]\r\nSEL_FIELD_0=M_DESC\r\nSEL_FIELD_1=M_PRICE\r\n"
                         "SEL_FIELD_2=M_PLUCODE\r\nSEL_FIELD_4=LOST\r\nNOTE=kept\r\n"
                         "[BATCH]\r\nFIELD_1=BARCODE\r\n");
        IniFile ini(path);
        EslSettings esl = EslSettings::read(ini);
        QCOMPARE(esl.selectedFields, QStringList({"M_DESC", "M_PRICE", "M_PLUCODE"}));
        QCOMPARE(esl.batchFields, QStringList({"TAG_ID", "BARCODE", "DIRECTION", "SHELF_ID"}));
        esl.selectedFields = {QStringLiteral("M_PRICE")};
        esl.writeTo(ini);
        QVERIFY(ini.save());
        IniFile written(path);
        QCOMPARE(written.value("POS", "SEL_FIELD_0"), QStringLiteral("M_PRICE"));
        // Writing one selected field removes the old index 1. It also removes index 4, which was
        // never read, while the unrelated NOTE key stays.
        QVERIFY(!written.contains("POS", "SEL_FIELD_1"));
        QVERIFY(!written.contains("POS", "SEL_FIELD_4"));
        QCOMPARE(written.value("POS", "NOTE"), QStringLiteral("kept"));
    }
};

const QByteArray TestConfigFiles::kRegister = "[STORE]\r\n"
                                              "DEFAULT_STORE=S001\r\n"
                                              "MAIN_STORE=y\r\n"
                                              "; the chain's own key\r\n"
                                              "STOCK_POST=T\r\n"
                                              "[VOUCHER_OPTION]\r\n"
                                              "TYPE=XX\r\n"
                                              "SCANNING_OPTION=t\r\n";
const QByteArray TestConfigFiles::kSetup = "; shared with the terminals\r\n"
                                           "[GENERAL]\r\n"
                                           "ENTER_TO_TAB=t\r\n"
                                           "LOCAL_ONLY=keep me\r\n"
                                           "QTY_PICTURE=\" 0.00\"\r\n"
                                           "DEFAULT_TRIMING_SEARCH_RECORD=e\r\n";

// Runs the tests without a GUI application. The moc include is needed because Q_OBJECT is declared
// in this .cpp file.
QTEST_GUILESS_MAIN(TestConfigFiles)
#include "tst_configfiles.moc"
