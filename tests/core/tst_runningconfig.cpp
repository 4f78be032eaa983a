/*
 * Tests RunningConfig::read, which turns the Register.ini and Setup.ini documents into typed
 * fields. The tests cover defaults for absent keys, upper-casing of chosen values, trimming,
 * switch and number parsing, number pictures, company name and registration, database locations
 * chosen by mode, and language validation. Each test fills two in-memory IniFile documents through
 * setRegister, which takes any section, and setGeneral, which always writes Setup.ini's GENERAL
 * section. The test then calls read once all values are set. init replaces both documents before
 * every test and data row, so values never carry over from an earlier case.
 */
#include "core/IniFile.h"
#include "core/RunningConfig.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestRunningConfig : public QObject {
    Q_OBJECT

private slots:
    void init();

    void defaultsFromEmptyFiles();
    void upperKeysUpperCased();
    void switchesAndNumbers();
    void companyNameAndRegistration_data();
    void companyNameAndRegistration();
    void numberPicture_data();
    void numberPicture();
    void picturesReadFromTheirKeys();
    void aliasLocationByMode_data();
    void aliasLocationByMode();
    void language_data();
    void language();

private:
    // Reads whatever the two documents hold at the moment of the call, so tests set every value
    // before calling it.
    RunningConfig read() const { return RunningConfig::read(*m_register, *m_setup); }
    void setRegister(const QString &section, const QString &key, const QString &value) {
        m_register->setValue(section, key, value);
    }
    void setGeneral(const QString &key, const QString &value) {
        m_setup->setValue(QStringLiteral("GENERAL"), key, value);
    }

    // Created once for the whole class; only its paths are used, because the documents are never
    // saved.
    QTemporaryDir m_dir;
    std::unique_ptr<IniFile> m_register;
    std::unique_ptr<IniFile> m_setup;
};

void TestRunningConfig::init() {
    QVERIFY(m_dir.isValid());
    // Never saved: the documents start empty and stay in memory.
    m_register = std::make_unique<IniFile>(m_dir.filePath(QStringLiteral("Register.ini")));
    m_setup = std::make_unique<IniFile>(m_dir.filePath(QStringLiteral("Setup.ini")));
}

void TestRunningConfig::defaultsFromEmptyFiles() {
    const RunningConfig config = read();

    QCOMPARE(config.language, 0);
    // An absent language key counts as valid language 0, whereas an explicitly empty value is
    // rejected in the language rows.
    QVERIFY(config.languageValid);
    QVERIFY(!config.database.liveMode());
    QVERIFY(!config.database.localServer());
    QCOMPARE(config.database.archiveGdb, QStringLiteral("Default GDB"));
    QCOMPARE(config.database.userName, QStringLiteral("QYDDBA"));
    QCOMPARE(config.database.password, QStringLiteral("bluegrove"));
    QCOMPARE(config.report.logExt, QStringLiteral("000"));
    QVERIFY(!config.report.qydposwLog);
    QCOMPARE(config.report.title, QStringLiteral("0"));
    QCOMPARE(config.store.defaultStore, QStringLiteral(" "));
    QCOMPARE(config.defaultPrinter, QStringLiteral(" "));
    QVERIFY(!config.links.pollingModule);
    QCOMPARE(config.licensee.translate, QStringLiteral("F"));

    QCOMPARE(config.general.serialNumber, QStringLiteral("F"));
    QCOMPARE(config.general.defaultTrimSearch, QStringLiteral("P"));
    QCOMPARE(config.general.defaultTrimingSearchRecord, QStringLiteral("B"));
    // This key has no default: it stays empty when Setup.ini lacks it.
    QCOMPARE(config.general.autoAddDefinedPriceLevel, QString());
    QCOMPARE(config.general.fullExpand, QStringLiteral("N"));
    QCOMPARE(config.general.enableLinkageEntry, QStringLiteral("T"));
    QCOMPARE(config.general.loadModule, QStringLiteral("1"));
    QCOMPARE(config.general.costMethod, QStringLiteral("AVERAGE"));
    QCOMPARE(config.general.suppShipDays, QStringLiteral("0"));
    QVERIFY(!config.general.priceRoundingCalculation);
    QCOMPARE(config.general.priceRoundingMethod, 0);

    QCOMPARE(config.pictures.quantity.picture, QStringLiteral("0.000"));
    QCOMPARE(config.pictures.amount.decimals, 2);
    QCOMPARE(config.pictures.exchange.standardPicture, QStringLiteral("##0.0000"));
    QCOMPARE(config.pictures.tax.roundingDigit, -3);
}

void TestRunningConfig::upperKeysUpperCased() {
    setGeneral("SERIAL_NUMBER", QStringLiteral("t"));
    setGeneral("DEFAULT_TRIMING_SEARCH_RECORD", QStringLiteral("p"));
    setGeneral("COST_METHOD", QStringLiteral("fifo"));
    // A picture is upper-cased as a whole, including literal text in its last section, so "zero"
    // reads back as "ZERO".
    setGeneral("AMT_PICTURE", QStringLiteral("#,##0.00;(#,##0.00);zero"));
    // Not upper-cased: compared as stored.
    setGeneral("DEFAULT_TRIM_SEARCH", QStringLiteral("d"));
    // The translate flag is also kept as stored, which is why the "t" row for company names falls
    // back to the licensee name.
    setRegister("LICENSEE", "TRANSLATE", QStringLiteral("t"));

    const RunningConfig config = read();
    QCOMPARE(config.general.serialNumber, QStringLiteral("T"));
    QCOMPARE(config.general.defaultTrimingSearchRecord, QStringLiteral("P"));
    QCOMPARE(config.general.costMethod, QStringLiteral("FIFO"));
    QCOMPARE(config.pictures.amount.picture, QStringLiteral("#,##0.00;(#,##0.00);ZERO"));
    QCOMPARE(config.general.defaultTrimSearch, QStringLiteral("d"));
    QCOMPARE(config.licensee.translate, QStringLiteral("t"));
}

void TestRunningConfig::switchesAndNumbers() {
    setRegister("REPORT", "QYDPOSW_LOG", QStringLiteral("1"));
    setRegister("APPLICATION_LINK", "HOUSE_KEEPING", QStringLiteral("1"));
    // Only the training key with the _TF suffix is set, so only the training purge switch turns on
    // and its live counterpart stays off.
    setRegister("DATABASE", "TRAIN_PURGE_PATH_R_TF", QStringLiteral("1"));
    // Surrounding spaces are trimmed from the path.
    setRegister("REPORT", "LISTING", QStringLiteral(" /srv/reports/Listing "));
    setGeneral("GENERAL_ROUNDING_CALCULATION", QStringLiteral("1"));
    // A numeric method value is parsed as an integer.
    setGeneral("GENERAL_ROUNDING_METHOD", QStringLiteral("2"));
    // A non-numeric method such as "up" falls back to 0 instead of failing the read.
    setGeneral("PRICE_ROUNDING_METHOD", QStringLiteral("up"));

    const RunningConfig config = read();
    QVERIFY(config.report.qydposwLog);
    QVERIFY(config.links.houseKeeping);
    // Switches never set stay off even when sibling switches in the same section are on.
    QVERIFY(!config.links.backupSystem);
    QVERIFY(config.database.trainPurgeRemoteSwitch);
    QVERIFY(!config.database.quorPurgeSwitch);
    QCOMPARE(config.report.listing, QStringLiteral("/srv/reports/Listing"));
    QVERIFY(config.general.generalRoundingCalculation);
    QCOMPARE(config.general.generalRoundingMethod, 2);
    QCOMPARE(config.general.priceRoundingMethod, 0);
}

void TestRunningConfig::companyNameAndRegistration_data() {
    QTest::addColumn<QString>("translate");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("registration");

    // The translate flag "T" selects the translated name, and a title of "1" adds the
    // registration; in every other row the registration is empty.
    QTest::newRow("licensee name, no registration") << "F"
                                                    << "0"
                                                    << "Bluegrove Retail"
                                                    << "";
    QTest::newRow("translated name") << "T"
                                     << "0"
                                     << "Bluegrove Runcit"
                                     << "";
    QTest::newRow("T compared as stored") << "t"
                                          << "0"
                                          << "Bluegrove Retail"
                                          << "";
    QTest::newRow("title 1 adds registration") << "F"
                                               << "1"
                                               << "Bluegrove Retail"
                                               << "123456-X";
}

void TestRunningConfig::companyNameAndRegistration() {
    QFETCH(QString, translate);
    QFETCH(QString, title);
    QFETCH(QString, name);
    QFETCH(QString, registration);

    // All three licensee values are set in every row, so only the translate flag and the title
    // decide the outcome.
    setRegister("LICENSEE", "LICENSEE_NAME", QStringLiteral("Bluegrove Retail"));
    setRegister("LICENSEE", "TRANSLATE_NAME", QStringLiteral("Bluegrove Runcit"));
    setRegister("LICENSEE", "LICENSEE_REG", QStringLiteral("123456-X"));
    setRegister("LICENSEE", "TRANSLATE", translate);
    setRegister("REPORT", "TITLE", title);

    const RunningConfig config = read();
    QCOMPARE(config.companyName(), name);
    QCOMPARE(config.companyRegistration(), registration);
}

void TestRunningConfig::numberPicture_data() {
    QTest::addColumn<QString>("configured");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("standard");

    // Decimals count the digits after the point, and the standard picture drops grouping but keeps
    // the decimals. For example, "#,##0.000" gives 3 decimals and "##0.000"; an empty picture
    // gives 0 and "##0".
    QTest::newRow("two decimals") << "0.00" << 2 << "##0.00";
    QTest::newRow("grouped, no decimals") << "#,##0" << 0 << "##0";
    QTest::newRow("grouped, three decimals") << "#,##0.000" << 3 << "##0.000";
    QTest::newRow("empty") << "" << 0 << "##0";
}

void TestRunningConfig::numberPicture() {
    QFETCH(QString, configured);
    QFETCH(int, decimals);
    QFETCH(QString, standard);

    const NumberPicture picture = NumberPicture::fromPicture(configured);
    // The configured text is kept unchanged alongside the derived values.
    QCOMPARE(picture.picture, configured);
    QCOMPARE(picture.decimals, decimals);
    QCOMPARE(picture.standardPicture, standard);
    // The rounding digit is always the negated decimal count, so two decimals round at position
    // -2, the hundredths.
    QCOMPARE(picture.roundingDigit, -decimals);
}

// Each picture key gets a different decimal count, so reading one key into the wrong field changes
// a compared number.
void TestRunningConfig::picturesReadFromTheirKeys() {
    setGeneral("QTY_PICTURE", QStringLiteral("0.0"));
    setGeneral("AMT_PICTURE", QStringLiteral("0.00"));
    setGeneral("CUR_PICTURE", QStringLiteral("0.000"));
    setGeneral("RAT_PICTURE", QStringLiteral("0.0000"));
    setGeneral("VAR_PICTURE", QStringLiteral("0.00000"));
    setGeneral("COS_PICTURE", QStringLiteral("0.000000"));
    setGeneral("TAX_PICTURE", QStringLiteral("#,##0"));

    const NumberPictures pictures = read().pictures;
    QCOMPARE(pictures.quantity.decimals, 1);
    QCOMPARE(pictures.amount.decimals, 2);
    QCOMPARE(pictures.exchange.decimals, 3);
    QCOMPARE(pictures.rate.decimals, 4);
    QCOMPARE(pictures.variance.decimals, 5);
    QCOMPARE(pictures.cost.decimals, 6);
    QCOMPARE(pictures.tax.decimals, 0);
}

void TestRunningConfig::aliasLocationByMode_data() {
    QTest::addColumn<QString>("defaultServer");
    QTest::addColumn<QString>("databaseServer");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("archive");

    // A default server of "Q" selects the QUOR keys and "T" the TRAIN keys; REMOTE selects the
    // purge path ending in _R. For example, QuorHis in mode Q reads QUORHIS_SERVER, which is
    // "srv:/q/his.gdb". QuorTmp has only a file key, so it resolves to the same path for server
    // and file in both modes.
    QTest::newRow("live system, local") << "Q"
                                        << "LOCAL"
                                        << "QuorSys"
                                        << "srv:/q/sys.gdb"
                                        << "/q/sys.gdb"
                                        << "/purge/q";
    QTest::newRow("live history, remote") << "Q"
                                          << "REMOTE"
                                          << "QuorHis"
                                          << "srv:/q/his.gdb"
                                          << "/q/his.gdb"
                                          << "/purge/q-r";
    QTest::newRow("training stock, local") << "T"
                                           << "LOCAL"
                                           << "QuorStk"
                                           << "srv:/t/stk.gdb"
                                           << "/t/stk.gdb"
                                           << "/purge/t";
    QTest::newRow("training application, remote") << "T"
                                                  << "REMOTE"
                                                  << "QuorApp"
                                                  << "srv:/t/app.gdb"
                                                  << "/t/app.gdb"
                                                  << "/purge/t-r";
    QTest::newRow("temporary in live mode") << "Q"
                                            << "LOCAL"
                                            << "QuorTmp"
                                            << "/tmp.gdb"
                                            << "/tmp.gdb"
                                            << "/purge/q";
    QTest::newRow("temporary in training mode") << "T"
                                                << "LOCAL"
                                                << "QuorTmp"
                                                << "/tmp.gdb"
                                                << "/tmp.gdb"
                                                << "/purge/t";
}

void TestRunningConfig::aliasLocationByMode() {
    QFETCH(QString, defaultServer);
    QFETCH(QString, databaseServer);
    QFETCH(QString, alias);
    QFETCH(QString, server);
    QFETCH(QString, file);
    QFETCH(QString, archive);

    // Fills every mode and database pair with a distinct path. For SYS this gives QUORSYS_SERVER =
    // srv:/q/sys.gdb and TRAINSYS_FILE = /t/sys.gdb, so the /q or /t prefix shows which mode was
    // picked.
    for (const QString database : {"SYS", "APP", "STK", "HIS"}) {
        // This local file shadows the fetched file column only inside the loop; the comparison
        // after the loop uses the fetched one.
        const QString file = u'/' + database.toLower() + QStringLiteral(".gdb");
        setRegister("DATABASE", "QUOR" + database + "_SERVER", "srv:/q" + file);
        setRegister("DATABASE", "QUOR" + database + "_FILE", "/q" + file);
        setRegister("DATABASE", "TRAIN" + database + "_SERVER", "srv:/t" + file);
        setRegister("DATABASE", "TRAIN" + database + "_FILE", "/t" + file);
    }
    // Only a live file key exists for the temporary database, yet the training row expects that
    // same path.
    setRegister("DATABASE", "QUORTMP_FILE", QStringLiteral("/tmp.gdb"));
    setRegister("DATABASE", "QUOR_PURGE_PATH", QStringLiteral("/purge/q"));
    setRegister("DATABASE", "QUOR_PURGE_PATH_R", QStringLiteral("/purge/q-r"));
    setRegister("DATABASE", "TRAIN_PURGE_PATH", QStringLiteral("/purge/t"));
    setRegister("DATABASE", "TRAIN_PURGE_PATH_R", QStringLiteral("/purge/t-r"));
    setRegister("DATABASE", "DEFAULT_SERVER", defaultServer);
    setRegister("DATABASE", "DATABASE_SERVER", databaseServer);

    const DatabaseKeys database = read().database;
    QCOMPARE(database.serverPath(alias), server);
    QCOMPARE(database.databaseFile(alias), file);
    QCOMPARE(database.archiveFolder(), archive);
}

void TestRunningConfig::language_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("error");

    // A rejected value leaves language 0 and records a message that quotes the raw text.
    QTest::newRow("integer") << "2" << 2 << "";
    QTest::newRow("not an integer") << "English" << 0 << "'English' is not a valid integer value";
    QTest::newRow("empty") << "" << 0 << "'' is not a valid integer value";
}

void TestRunningConfig::language() {
    QFETCH(QString, value);
    QFETCH(int, language);
    QFETCH(QString, error);

    setRegister("LANGUAGE", "LANGUAGE", value);
    const RunningConfig config = read();
    QCOMPARE(config.language, language);
    // The language is valid exactly when no error text is recorded.
    QCOMPARE(config.languageValid, error.isEmpty());
    QCOMPARE(config.languageError, error);
}

QTEST_GUILESS_MAIN(TestRunningConfig)
#include "tst_runningconfig.moc"
