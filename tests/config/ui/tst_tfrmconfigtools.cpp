/*
 * Tests TfrmConfigTools on real Register.ini, Setup.ini and ESLSetup.ini files in the test store's
 * folder. Before each test, init writes the three files from fixed byte constants. Every test
 * therefore starts from the same text and can compare bytes afterwards to prove nothing was
 * written. RecordingHost keeps the last RunningConfig passed to it and counts the calls, and
 * messages are read from its scripted member. Controls are found by setting key through
 * window.binder(), or by object name. The tests cover Apply writing every bound key, checks and
 * write failures that leave all files unchanged, dependent check boxes, running values, activity
 * log lines, reordering of the shelf-label batch fields, and creation of a missing ESLSetup.ini.
 */
#include "config/SettingRows.h"
#include "config/ui/TfrmConfigTools.h"
#include "core/ActivityLog.h"
#include "data/ui/FakeFileWindowHost.h"
#include "support/TestStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

class RecordingHost : public FakeFileWindowHost {
public:
    using FakeFileWindowHost::FakeFileWindowHost;
    // Stores the configuration passed on each change and counts the calls. Tests read config for
    // the values and configChanges to see whether any change was reported at all.
    void runningConfigChanged(const RunningConfig &changed) override {
        config = changed;
        ++configChanges;
    }
    // Stays 0 when Apply stops before writing.
    int configChanges = 0;
};

} // namespace

// The configuration window over real files: Apply writes every key it shows, its checks stop it
// before anything is written, and what changed reaches the files and the running values.
class TestTfrmConfigTools : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestStore> m_store;

    QString path(const QString &name) const { return QDir(m_store->folder()).filePath(name); }
    // Gives an empty array if the file cannot be opened, so a missing file never matches the
    // fixture bytes.
    static QByteArray readBytes(const QString &file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    // A failing QVERIFY returns only from this helper and marks the running test as failed.
    static void writeBytes(const QString &file, const QByteArray &bytes) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // Gives null when no control is bound to the key or the bound control is of another widget
    // type, since qobject_cast returns null on a type mismatch.
    template <typename W> static W *control(TfrmConfigTools &window, const char *key) {
        return qobject_cast<W *>(window.binder().widget(QLatin1String(key)));
    }

    static const QByteArray kRegister;
    static const QByteArray kSetup;
    static const QByteArray kEsl;

private slots:
    void initTestCase() {
        m_store = std::make_unique<TestStore>(SqlDialect::Sqlite);
        QVERIFY2(m_store->isReady(), qPrintable(m_store->errorText()));
    }
    // Runs before every test function, so changes written by one test never reach the next.
    void init() {
        writeBytes(path("Register.ini"), kRegister);
        writeBytes(path("Setup.ini"), kSetup);
        writeBytes(path("ESLSetup.ini"), kEsl);
    }

    // Apply writes every key the window shows, the ones the files lacked too, in its stored
    // form; the files' other keys and comments stay, and ESLSetup.ini is rebuilt from its page.
    void applyWritesEveryKeyShown() {
        RecordingHost host(m_store->settings(), m_store->folder());
        TfrmConfigTools window(host);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnApply")),
                          Qt::LeftButton);
        QCOMPARE(host.scripted.texts(), QStringList());
        const IniFile registerIni(path("Register.ini"));
        const IniFile setupIni(path("Setup.ini"));
        // Rows without a bound widget are skipped. Each shown key must be present in the file its
        // row names.
        for (const SettingRow &row : settingRows()) {
            QWidget *control = window.binder().widget(row.key);
            if (!control)
                continue;
            const IniFile &ini = row.file == SettingFile::Register ? registerIni : setupIni;
            QVERIFY2(ini.contains(row.section, row.key), qPrintable(row.key));
        }
        // Each in its stored form: a key the file lacked, odd spellings, a spin box's text.
        QCOMPARE(registerIni.value("STORE", "MAIN_STORE"), QStringLiteral("Y"));
        QCOMPARE(registerIni.value("STORE", "INFORMATION_CENTER"), QStringLiteral("0"));
        QCOMPARE(setupIni.value("GENERAL", "ENTER_TO_TAB"), QStringLiteral("T"));
        QCOMPARE(setupIni.value("GENERAL", "DEFAULT_TRIMING_SEARCH_RECORD"), QStringLiteral("P"));
        QCOMPARE(setupIni.value("GENERAL", "REORDER_LEVEL"), QStringLiteral("3"));
        QCOMPARE(registerIni.value("VOUCHER_OPTION", "HEAD_FLAG_DIGIT"), QStringLiteral("2"));
        // A voucher type the window cannot show stays as it was.
        QCOMPARE(registerIni.value("VOUCHER_OPTION", "TYPE"), QStringLiteral("XX"));
        // What the window does not edit stays.
        QCOMPARE(registerIni.value("STORE", "DEFAULT_STORE"), QStringLiteral("S009"));
        QCOMPARE(registerIni.value("STORE", "STOCK_POST"), QStringLiteral("T"));
        // The comment line survives byte for byte, CRLF ending included.
        QVERIFY(readBytes(path("Register.ini")).contains("; kept\r\n"));
        const IniFile esl(path("ESLSetup.ini"));
        // EXTRA existed only in the fixture. Its absence shows that ESLSetup.ini is rebuilt from
        // the page rather than merged.
        QVERIFY(!esl.contains("POS", "EXTRA"));
        QCOMPARE(esl.value("POS", "SEL_FIELD_0"), QStringLiteral("M_DESC"));
        QCOMPARE(esl.value("BATCH", "FIELD_3"), QStringLiteral("SHELF_ID"));
        QCOMPARE(esl.value("FILE", "BATCH_TYPE"), QStringLiteral("txt"));
    }

    // A file that cannot be written stops Apply before any of the three changes.
    void unwritableFileKeepsAllThree() {
        QVERIFY(QFile::remove(path("ESLSetup.ini")));
        // A directory with the file's name makes writing ESLSetup.ini fail while the other two
        // files stay writable.
        QVERIFY(QDir(m_store->folder()).mkdir(QStringLiteral("ESLSetup.ini")));
        RecordingHost host(m_store->settings(), m_store->folder());
        TfrmConfigTools window(host);
        control<QCheckBox>(window, "ATTRIBUTE_SIZE")->setChecked(true);
        const bool applied = window.apply();
        // The directory is removed before the checks, so a failing check cannot leave it behind.
        // If it stayed, the next init could not write ESLSetup.ini.
        QDir(m_store->folder()).rmdir(QStringLiteral("ESLSetup.ini"));
        QVERIFY(!applied);
        QCOMPARE(host.scripted.entries().size(), 1);
        QCOMPARE(host.scripted.entries().first().kind, ScriptedMessages::Kind::Error);
        QCOMPARE(readBytes(path("Register.ini")), kRegister);
        QCOMPARE(readBytes(path("Setup.ini")), kSetup);
        QCOMPARE(host.configChanges, 0);
    }

    // Prefix plus code is refused at 13 (6+7) and at 8 (4+4) and accepted at 12 (6+6). An empty
    // message means Apply must succeed.
    void checksStopApply_data() {
        QTest::addColumn<QStringList>("emptyLinkages");
        QTest::addColumn<int>("prefix");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("posTaxTicked");
        QTest::addColumn<QString>("message");
        QTest::newRow("brand and group empty")
            << QStringList{"DEFAULT_BRAND", "DEFAULT_GROUP"} << 0 << 0 << false
            << "Default Linkage Cannot Blank !\r\nPlease re-define the default linkage value "
               "again.\r\n\r\nBrand : Error !\r\nGroup : Error !\r\n";
        QTest::newRow("13 digits") << QStringList() << 6 << 7 << false
                                   << "Define Denied !\r\nPrefix + Code not applicable to 8/13 "
                                      "digits.";
        QTest::newRow("8 digits") << QStringList() << 4 << 4 << false
                                  << "Define Denied !\r\nPrefix + Code not applicable to 8/13 "
                                     "digits.";
        QTest::newRow("12 digits pass") << QStringList() << 6 << 6 << false << QString();
        QTest::newRow("POS tax without code")
            << QStringList() << 0 << 0 << true << "Please select Default POS Tax Code";
    }
    void checksStopApply() {
        QFETCH(QStringList, emptyLinkages);
        QFETCH(int, prefix);
        QFETCH(int, code);
        QFETCH(bool, posTaxTicked);
        QFETCH(QString, message);
        RecordingHost host(m_store->settings(), m_store->folder());
        TfrmConfigTools window(host);
        for (const QString &key : emptyLinkages)
            qobject_cast<QLineEdit *>(window.binder().widget(key))->clear();
        control<QSpinBox>(window, "AUTO_PLUCODE_PREFIX")->setValue(prefix);
        control<QSpinBox>(window, "AUTO_PLUCODE_CODE")->setValue(code);
        control<QCheckBox>(window, "DEFAULT_POS_TAX")->setChecked(posTaxTicked);
        if (posTaxTicked)
            control<QComboBox>(window, "DEFAULT_POS_VALUE")->setCurrentIndex(-1);
        QCOMPARE(window.apply(), message.isEmpty());
        QCOMPARE(host.scripted.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(readBytes(path("Setup.ini")), kSetup);
            QCOMPARE(readBytes(path("Register.ini")), kRegister);
        }
        // Only the 13-digit row switches the window to page 2.
        if (prefix + code == 13)
            QCOMPARE(window.pages()->currentIndex(), 2);
    }

    void mainStoreTakesInformationCenterWithIt() {
        RecordingHost host(m_store->settings(), m_store->folder());
        TfrmConfigTools window(host);
        auto *mainStore = control<QCheckBox>(window, "MAIN_STORE");
        auto *center = control<QCheckBox>(window, "INFORMATION_CENTER");
        // MAIN_STORE starts ticked even though the fixture lacks it.
        QVERIFY(mainStore->isChecked());
        center->setChecked(true);
        // Unticking the main store also unticks and disables the information center, so both are
        // written as "N" and "0".
        mainStore->setChecked(false);
        QVERIFY(!center->isChecked());
        QVERIFY(!center->isEnabled());
        QVERIFY(window.apply());
        IniFile written(path("Register.ini"));
        QCOMPARE(written.value("STORE", "MAIN_STORE"), QStringLiteral("N"));
        QCOMPARE(written.value("STORE", "INFORMATION_CENTER"), QStringLiteral("0"));
    }

    void changesReachFilesAndRunningValues() {
        RecordingHost host(m_store->settings(), m_store->folder());
        TfrmConfigTools window(host);
        control<QCheckBox>(window, "ATTRIBUTE_SIZE")->setChecked(true);
        control<QLineEdit>(window, "QTY_PICTURE")->setText(QStringLiteral("0.0"));
        QVERIFY(window.apply());
        IniFile setup(path("Setup.ini"));
        QCOMPARE(setup.value("GENERAL", "ATTRIBUTE_SIZE"), QStringLiteral("T"));
        // Ticking ATTRIBUTE_SIZE also writes SHOW_ATTR_SIZE=Y.
        QCOMPARE(setup.value("GENERAL", "SHOW_ATTR_SIZE"), QStringLiteral("Y"));
        QCOMPARE(setup.value("GENERAL", "QTY_PICTURE"), QStringLiteral("0.0"));
        QCOMPARE(host.config.general.attributeSize, QStringLiteral("T"));
        // The text "0.0" reaches the running values as one decimal place.
        QCOMPARE(host.config.pictures.quantity.decimals, 1);
    }

    // Opening, Apply and closing each leave their line in the activity log.
    void activityLogLines() {
        QTemporaryDir logFolder;
        ActivityLog::configure({logFolder.path(), {}, QStringLiteral("000"), true}, nullptr);
        {
            RecordingHost host(m_store->settings(), m_store->folder());
            TfrmConfigTools window(host);
            window.show();
            QVERIFY(window.apply());
            window.reject();
        }
        QFile log(ActivityLog::filePathFor(ActivityLog::settings(), QDate::currentDate()));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(log.readAll()).split(QStringLiteral("\n"));
        // Logging is reset so later tests do not write into the temporary folder, which goes away
        // when this test ends.
        ActivityLog::configure({}, nullptr);
        // The lines without their clock.
        auto has = [&lines](const QString &kind, const QString &key, const QString &action) {
            // The expected line is formatted at midnight. Both sides drop their first eight
            // characters before comparing, so only the rest of each line must match.
            const QString expected = ActivityLog::formatLine(kind, QStringLiteral("ADMIN"),
                                                             QStringLiteral("Configure Tools"), key,
                                                             action, QTime(0, 0));
            for (const QString &line : lines) {
                if (line.mid(8).trimmed() == expected.mid(8).trimmed())
                    return true;
            }
            return false;
        };
        QVERIFY(has(QStringLiteral("#2  "), {}, QStringLiteral("Activate")));
        QVERIFY(
            has(QStringLiteral("#3  "), QStringLiteral("Setting Changed"), QStringLiteral("Post")));
        QVERIFY(has(QStringLiteral("#2  "), {}, QStringLiteral("Close")));
    }

    // The up and down buttons move the selected entry one place and keep it selected; nothing
    // moves past either end.
    void shelfLabelEntriesMove() {
        RecordingHost host(m_store->settings(), m_store->folder());
        TfrmConfigTools window(host);
        auto *batch = window.findChild<QListWidget *>(QStringLiteral("lstBatchFields"));
        auto *up = window.findChild<QPushButton *>(QStringLiteral("btnBatchUp"));
        auto *down = window.findChild<QPushButton *>(QStringLiteral("btnBatchDown"));
        QVERIFY(batch && up && down);
        // Up on row 0 moves nothing. Down then turns TAG_ID, EAN, …, SHELF_ID into EAN, TAG_ID, …,
        // and the selection follows to row 1. Down on row 3, the last entry, leaves SHELF_ID where
        // it is.
        batch->setCurrentRow(0);
        up->click();
        QCOMPARE(batch->item(0)->text(), QStringLiteral("TAG_ID"));
        down->click();
        QCOMPARE(batch->item(1)->text(), QStringLiteral("TAG_ID"));
        QCOMPARE(batch->currentRow(), 1);
        batch->setCurrentRow(3);
        down->click();
        QCOMPARE(batch->item(3)->text(), QStringLiteral("SHELF_ID"));
        QVERIFY(window.apply());
        IniFile esl(path("ESLSetup.ini"));
        QCOMPARE(esl.value("BATCH", "FIELD_0"), QStringLiteral("EAN"));
        QCOMPARE(esl.value("BATCH", "FIELD_1"), QStringLiteral("TAG_ID"));
        // The POS section keeps the fixture's selected field while the batch order changes.
        QCOMPARE(esl.value("POS", "SEL_FIELD_0"), QStringLiteral("M_DESC"));
    }

    void missingShelfLabelFileIsCreated() {
        QFile::remove(path("ESLSetup.ini"));
        RecordingHost host(m_store->settings(), m_store->folder());
        TfrmConfigTools window(host);
        QVERIFY(window.apply());
        IniFile esl(path("ESLSetup.ini"));
        QVERIFY(esl.exists());
        // The fixture has no BATCH or FILE section, so these values are the page's defaults for a
        // file that did not exist.
        QCOMPARE(esl.value("BATCH", "FIELD_0"), QStringLiteral("TAG_ID"));
        QCOMPARE(esl.value("BATCH", "FIELD_3"), QStringLiteral("SHELF_ID"));
        QCOMPARE(esl.value("BATCH", "FIELD_DIRECTION"), QStringLiteral("0 - Default"));
        QCOMPARE(esl.value("FILE", "POS_DELIMITED"), QStringLiteral(","));
    }
};

// This fixture lacks MAIN_STORE and INFORMATION_CENTER. It holds a comment line, a voucher TYPE
// the window cannot show, and a non-numeric HEAD_FLAG_DIGIT.
const QByteArray TestTfrmConfigTools::kRegister = "[STORE]\r\nDEFAULT_STORE=S009\r\n"
                                                  "; kept\r\nSTOCK_POST=T\r\n"
                                                  "[VOUCHER_OPTION]\r\nTYPE=XX\r\n"
                                                  "HEAD_FLAG_DIGIT=abc\r\n";
// Lowercase flags and a space before 3 test how Apply rewrites values into their stored form.
const QByteArray TestTfrmConfigTools::kSetup = "[GENERAL]\r\nENTER_TO_TAB=t\r\n"
                                               "DEFAULT_POS_TAX=y\r\nDEFAULT_POS_VALUE=ZZ\r\n"
                                               "DEFAULT_TRIMING_SEARCH_RECORD=p\r\n"
                                               "REORDER_LEVEL= 3\r\n"
                                               "[POS]\r\nPLU_WITH_PRICE=T\r\nPLUPRICE_FLAG=2\r\n";
// EXTRA is a key the ESL page does not produce, so a rebuilt file drops it.
const QByteArray TestTfrmConfigTools::kEsl = "[POS]\r\nSEL_FIELD_0=M_DESC\r\nEXTRA=1\r\n";

// The windows are shown, so this needs a full GUI application.
QTEST_MAIN(TestTfrmConfigTools)
#include "tst_tfrmconfigtools.moc"
