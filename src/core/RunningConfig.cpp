/*
 * Turns Register.ini and Setup.ini into one RunningConfig value, reading each key through a
 * KeyReader that takes its fallback from the same key table ensureProgramFolder uses to seed new
 * files. Register.ini supplies the language, database, report, store, printer, application-link
 * and licensee groups; Setup.ini supplies the general options and the seven number pictures. Each
 * key table is built once as a function static and shared by every later call, so any key that is
 * read must be listed in its file's table. The DatabaseKeys helpers then choose between live and
 * training entries by DEFAULT_SERVER, and between local and remote paths by DATABASE_SERVER.
 */
#include "core/RunningConfig.h"

#include "core/IniFile.h"

namespace {

// The readers and the key tables share these names, and defaultOf compares them exactly, so both
// sides must spell a section the same way.
const QString languageSection = QStringLiteral("LANGUAGE");
const QString databaseSection = QStringLiteral("DATABASE");
const QString reportSection = QStringLiteral("REPORT");
const QString storeSection = QStringLiteral("STORE");
const QString printerSection = QStringLiteral("PRINTER");
const QString linkSection = QStringLiteral("APPLICATION_LINK");
const QString licenseeSection = QStringLiteral("LICENSEE");
const QString generalSection = QStringLiteral("GENERAL");

// Reads the keys of one file, each missing key giving the default its table lists.
class KeyReader {
public:
    // Holds references to the file and the key table, not copies, so both must outlive the reader;
    // read() keeps both alive for as long as it uses the reader.
    KeyReader(const IniFile &ini, const QList<ConfigKey> &keys) : m_ini(ini), m_keys(keys) {}

    QString text(const QString &section, const QString &key) const {
        return m_ini.value(section, key, defaultOf(section, key));
    }
    // upper and trimmed act on the text after the default has been substituted, so a default is
    // upper-cased or trimmed just like a stored value.
    QString upper(const QString &section, const QString &key) const {
        return text(section, key).toUpper();
    }
    QString trimmed(const QString &section, const QString &key) const {
        return text(section, key).trimmed();
    }
    // The default is the table text taken as an integer: "0" gives false, any non-zero number
    // gives true, and text that is not a number, such as "F", gives 0 and so false.
    bool flag(const QString &section, const QString &key) const {
        return m_ini.boolValue(section, key, defaultOf(section, key).toInt() != 0);
    }
    // ok is passed straight to intValue; read() uses it for LANGUAGE to find a value that is not
    // an integer.
    int number(const QString &section, const QString &key, bool *ok = nullptr) const {
        return m_ini.intValue(section, key, defaultOf(section, key).toInt(), ok);
    }
    AliasLocation location(const QString &serverKey, const QString &fileKey) const {
        return {text(databaseSection, serverKey), text(databaseSection, fileKey)};
    }

private:
    // Searches the table in order and takes the first match. A key absent from the table trips the
    // assertion in debug builds, where Q_ASSERT_X is active, and falls back to an empty default
    // otherwise.
    QString defaultOf(const QString &section, const QString &key) const {
        for (const ConfigKey &entry : m_keys) {
            if (entry.section == section && entry.key == key)
                return entry.defaultValue;
        }
        Q_ASSERT_X(false, "KeyReader", qPrintable(section + u' ' + key + u" has no default"));
        return {};
    }

    const IniFile &m_ini;
    const QList<ConfigKey> &m_keys;
};

// Maps the four fixed alias names to the live or training location by liveMode. The match is exact
// and case-sensitive, so "quorsys" or any other name, QuorTmp included, gives null; the callers
// handle QuorTmp before they ask.
const AliasLocation *aliasLocation(const DatabaseKeys &keys, const QString &alias) {
    const bool live = keys.liveMode();
    if (alias == u"QuorSys")
        return live ? &keys.quorSys : &keys.trainSys;
    if (alias == u"QuorApp")
        return live ? &keys.quorApp : &keys.trainApp;
    if (alias == u"QuorStk")
        return live ? &keys.quorStk : &keys.trainStk;
    if (alias == u"QuorHis")
        return live ? &keys.quorHis : &keys.trainHis;
    return nullptr;
}

const QString temporaryAlias = QStringLiteral("QuorTmp");

// Each field takes one DATABASE key from Register.ini's table. Live and training locations are
// both read, and the DatabaseKeys helpers pick between them later.
DatabaseKeys readDatabase(const KeyReader &reader) {
    const QString &section = databaseSection;
    DatabaseKeys keys;
    keys.loadSetupIniFile = reader.text(section, QStringLiteral("LOAD_SETUP_INI_FILE"));
    keys.defaultServer = reader.text(section, QStringLiteral("DEFAULT_SERVER"));
    keys.databaseServer = reader.text(section, QStringLiteral("DATABASE_SERVER"));
    keys.quorSys =
        reader.location(QStringLiteral("QUORSYS_SERVER"), QStringLiteral("QUORSYS_FILE"));
    keys.quorApp =
        reader.location(QStringLiteral("QUORAPP_SERVER"), QStringLiteral("QUORAPP_FILE"));
    keys.quorStk =
        reader.location(QStringLiteral("QUORSTK_SERVER"), QStringLiteral("QUORSTK_FILE"));
    keys.quorHis =
        reader.location(QStringLiteral("QUORHIS_SERVER"), QStringLiteral("QUORHIS_FILE"));
    keys.trainSys =
        reader.location(QStringLiteral("TRAINSYS_SERVER"), QStringLiteral("TRAINSYS_FILE"));
    keys.trainApp =
        reader.location(QStringLiteral("TRAINAPP_SERVER"), QStringLiteral("TRAINAPP_FILE"));
    keys.trainStk =
        reader.location(QStringLiteral("TRAINSTK_SERVER"), QStringLiteral("TRAINSTK_FILE"));
    keys.trainHis =
        reader.location(QStringLiteral("TRAINHIS_SERVER"), QStringLiteral("TRAINHIS_FILE"));
    keys.quorTmpFile = reader.text(section, QStringLiteral("QUORTMP_FILE"));
    keys.quorPath = reader.text(section, QStringLiteral("QUOR_PATH"));
    keys.quorPathRemote = reader.text(section, QStringLiteral("QUOR_PATH_R"));
    keys.trainPath = reader.text(section, QStringLiteral("TRAIN_PATH"));
    keys.trainPathRemote = reader.text(section, QStringLiteral("TRAIN_PATH_R"));
    keys.quorPurgePath = reader.text(section, QStringLiteral("QUOR_PURGE_PATH"));
    keys.quorPurgePathRemote = reader.text(section, QStringLiteral("QUOR_PURGE_PATH_R"));
    keys.trainPurgePath = reader.text(section, QStringLiteral("TRAIN_PURGE_PATH"));
    keys.trainPurgePathRemote = reader.text(section, QStringLiteral("TRAIN_PURGE_PATH_R"));
    keys.quorPurgeSwitch = reader.flag(section, QStringLiteral("QUOR_PURGE_PATH_TF"));
    keys.quorPurgeRemoteSwitch = reader.flag(section, QStringLiteral("QUOR_PURGE_PATH_R_TF"));
    keys.trainPurgeSwitch = reader.flag(section, QStringLiteral("TRAIN_PURGE_PATH_TF"));
    keys.trainPurgeRemoteSwitch = reader.flag(section, QStringLiteral("TRAIN_PURGE_PATH_R_TF"));
    keys.reregisterDatabase = reader.text(section, QStringLiteral("REREGISTER_DATABASE"));
    keys.autoRefresh = reader.text(section, QStringLiteral("AUTO_REFRESH"));
    keys.archiveGdb = reader.text(section, QStringLiteral("ARCHIVE_GDB"));
    keys.userName = reader.text(section, QStringLiteral("DB_USER_NAME"));
    keys.password = reader.text(section, QStringLiteral("DB_PASSWORD"));
    // A configured 0 or a negative number becomes 1 second; the table default is 30.
    keys.lockWaitSeconds = qMax(1, reader.number(section, QStringLiteral("LOCK_WAIT")));
    return keys;
}

ReportKeys readReport(const KeyReader &reader) {
    const QString &section = reportSection;
    ReportKeys keys;
    keys.log = reader.text(section, QStringLiteral("LOG"));
    keys.logExt = reader.text(section, QStringLiteral("LOG_EXT"));
    keys.qydposwLog = reader.flag(section, QStringLiteral("QYDPOSW_LOG"));
    keys.cachePage = reader.text(section, QStringLiteral("CACHE_PAGE"));
    keys.reportWithFilterCriteria =
        reader.text(section, QStringLiteral("REPORT_WITH_FILTER_CRITERIA"));
    // The report folder keys are trimmed, so stray spaces around a path in the file are dropped;
    // LOG, CACHE_PAGE and TITLE are kept as written.
    keys.listing = reader.trimmed(section, QStringLiteral("LISTING"));
    keys.misc = reader.trimmed(section, QStringLiteral("MISC"));
    keys.form = reader.trimmed(section, QStringLiteral("FORM"));
    keys.sales = reader.trimmed(section, QStringLiteral("SALES"));
    keys.journal = reader.trimmed(section, QStringLiteral("JOURNAL"));
    keys.analysis = reader.trimmed(section, QStringLiteral("ANALYSIS"));
    keys.customer = reader.trimmed(section, QStringLiteral("CUSTOMER"));
    keys.custom = reader.trimmed(section, QStringLiteral("CUSTOM"));
    keys.title = reader.text(section, QStringLiteral("TITLE"));
    return keys;
}

// The three values are listed in the order StoreKeys takes them; readLinks and readLicensee follow
// the same rule for their types.
StoreKeys readStore(const KeyReader &reader) {
    return {reader.text(storeSection, QStringLiteral("DEFAULT_STORE")),
            reader.text(storeSection, QStringLiteral("MAIN_STORE")),
            reader.text(storeSection, QStringLiteral("STOCK_POST"))};
}

ApplicationLinks readLinks(const KeyReader &reader) {
    return {reader.flag(linkSection, QStringLiteral("MOBILE_MESSAGER")),
            reader.flag(linkSection, QStringLiteral("HOUSE_KEEPING")),
            reader.flag(linkSection, QStringLiteral("BACKUP_SYSTEM")),
            reader.flag(linkSection, QStringLiteral("POLLING_MODULE"))};
}

LicenseeKeys readLicensee(const KeyReader &reader) {
    return {reader.text(licenseeSection, QStringLiteral("LICENSEE_NAME")),
            reader.text(licenseeSection, QStringLiteral("TRANSLATE")),
            reader.text(licenseeSection, QStringLiteral("TRANSLATE_NAME")),
            reader.text(licenseeSection, QStringLiteral("LICENSEE_REG")),
            reader.text(licenseeSection, QStringLiteral("LICENSEE_PICTURE"))};
}

GeneralKeys readGeneral(const KeyReader &reader) {
    const QString &section = generalSection;
    GeneralKeys keys;
    // Most general options are upper-cased, so "t" and "T" read alike; DEFAULT_TRIM_SEARCH and
    // AUTO_ADD_DEFINED_PRICE_LEVEL are kept as written.
    keys.serialNumber = reader.upper(section, QStringLiteral("SERIAL_NUMBER"));
    keys.defaultTrimSearch = reader.text(section, QStringLiteral("DEFAULT_TRIM_SEARCH"));
    keys.defaultTrimingSearchRecord =
        reader.upper(section, QStringLiteral("DEFAULT_TRIMING_SEARCH_RECORD"));
    keys.autoAddDefinedPriceLevel =
        reader.text(section, QStringLiteral("AUTO_ADD_DEFINED_PRICE_LEVEL"));
    keys.showFormCaption = reader.upper(section, QStringLiteral("SHOW_FORM_CAPTION"));
    keys.attributeSize = reader.upper(section, QStringLiteral("ATTRIBUTE_SIZE"));
    keys.fullExpand = reader.upper(section, QStringLiteral("FULL_EXPAND"));
    keys.enterToTab = reader.upper(section, QStringLiteral("ENTER_TO_TAB"));
    keys.enableLinkageEntry = reader.upper(section, QStringLiteral("ENABLE_LINKAGE_ENTRY"));
    keys.loadModule = reader.upper(section, QStringLiteral("LOAD_MODULE"));
    keys.costMethod = reader.upper(section, QStringLiteral("COST_METHOD"));
    keys.validDays = reader.upper(section, QStringLiteral("VALID_DAYS"));
    keys.custShipDays = reader.upper(section, QStringLiteral("CUST_SHIP_DAYS"));
    keys.suppShipDays = reader.upper(section, QStringLiteral("SUPP_SHIP_DAYS"));
    keys.generalRoundingCalculation =
        reader.flag(section, QStringLiteral("GENERAL_ROUNDING_CALCULATION"));
    // The methods are read as plain integers with no range check here; RoundToMode returns false
    // for any value outside 0 to 3, and roundValue then returns its input unchanged.
    keys.generalRoundingMethod = reader.number(section, QStringLiteral("GENERAL_ROUNDING_METHOD"));
    keys.priceRoundingCalculation =
        reader.flag(section, QStringLiteral("PRICE_ROUNDING_CALCULATION"));
    keys.priceRoundingMethod = reader.number(section, QStringLiteral("PRICE_ROUNDING_METHOD"));
    return keys;
}

NumberPictures readPictures(const KeyReader &reader) {
    // Each picture is upper-cased before fromPicture sees it. The seven results follow
    // NumberPictures' member order, so CUR_PICTURE fills exchange, RAT_PICTURE rate, VAR_PICTURE
    // variance and COS_PICTURE cost.
    const auto picture = [&reader](const QString &key) {
        return NumberPicture::fromPicture(reader.upper(generalSection, key));
    };
    return {picture(QStringLiteral("QTY_PICTURE")), picture(QStringLiteral("AMT_PICTURE")),
            picture(QStringLiteral("CUR_PICTURE")), picture(QStringLiteral("RAT_PICTURE")),
            picture(QStringLiteral("VAR_PICTURE")), picture(QStringLiteral("COS_PICTURE")),
            picture(QStringLiteral("TAX_PICTURE"))};
}

} // namespace

// Only an exact "Q" selects live; the empty table default, or "q", selects the training set.
bool DatabaseKeys::liveMode() const {
    return defaultServer == u"Q";
}

// Only an exact "LOCAL" counts; any other text, the empty default included, means remote.
bool DatabaseKeys::localServer() const {
    return databaseServer == u"LOCAL";
}

// For QuorTmp this returns the same QUORTMP_FILE text as databaseFile, since the table has no
// separate server key for it; an unknown alias gives an empty string.
QString DatabaseKeys::serverPath(const QString &alias) const {
    if (alias == temporaryAlias)
        return quorTmpFile;
    const AliasLocation *location = aliasLocation(*this, alias);
    return location ? location->server : QString();
}

QString DatabaseKeys::databaseFile(const QString &alias) const {
    if (alias == temporaryAlias)
        return quorTmpFile;
    const AliasLocation *location = aliasLocation(*this, alias);
    return location ? location->file : QString();
}

// Chooses one of four purge paths from the two switches. For example, DEFAULT_SERVER "Q" with
// DATABASE_SERVER "LOCAL" gives QUOR_PURGE_PATH, and training mode on a remote server gives
// TRAIN_PURGE_PATH_R. The _TF switches play no part here.
QString DatabaseKeys::archiveFolder() const {
    if (liveMode())
        return localServer() ? quorPurgePath : quorPurgePathRemote;
    return localServer() ? trainPurgePath : trainPurgePathRemote;
}

// TRANSLATE must be exactly "T"; the default "F" gives LICENSEE_NAME.
QString RunningConfig::companyName() const {
    return licensee.translate == u"T" ? licensee.translateName : licensee.name;
}

// The registration is returned only when TITLE is exactly "1"; the default "0" gives an empty
// string.
QString RunningConfig::companyRegistration() const {
    return report.title == u"1" ? licensee.reg : QString();
}

// Neither file has to hold any key, because every read falls back to its table default. A LANGUAGE
// that is not an integer does not stop the read: languageValid goes false and languageError quotes
// the text, leaving the caller to report it.
RunningConfig RunningConfig::read(const IniFile &registerIni, const IniFile &setupIni) {
    const KeyReader registerReader(registerIni, registerIniKeys());
    const KeyReader setupReader(setupIni, setupIniKeys());

    RunningConfig config;
    const QString languageKey = QStringLiteral("LANGUAGE");
    config.language = registerReader.number(languageSection, languageKey, &config.languageValid);
    if (!config.languageValid) {
        // The value is read without the table default, so the message shows what the file holds.
        config.languageError = QStringLiteral("'%1' is not a valid integer value")
                                   .arg(registerIni.value(languageSection, languageKey));
    }
    config.database = readDatabase(registerReader);
    config.report = readReport(registerReader);
    config.store = readStore(registerReader);
    config.defaultPrinter = registerReader.text(printerSection, QStringLiteral("DEFAULT_PRINTER"));
    config.links = readLinks(registerReader);
    config.licensee = readLicensee(registerReader);
    // The general options and pictures are read through Setup.ini's table and the rest through
    // Register.ini's, so a key looked up through the wrong reader finds no default.
    config.general = readGeneral(setupReader);
    config.pictures = readPictures(setupReader);
    return config;
}

// Built on the first call by the immediately invoked lambda and shared after that.
// ensureProgramFolder writes this list into a new Register.ini, so a key added here is also seeded
// in new installs. add gives each listed name the same default, which is empty unless one is
// stated.
const QList<ConfigKey> &RunningConfig::registerIniKeys() {
    static const QList<ConfigKey> keys = [] {
        QList<ConfigKey> list{{languageSection, QStringLiteral("LANGUAGE"), QStringLiteral("0")}};
        const auto add = [&list](const QString &section, const QStringList &names,
                                 const QString &defaultValue = {}) {
            for (const QString &name : names)
                list.append({section, name, defaultValue});
        };
        // Server and file names default to empty, so an unconfigured alias resolves to empty
        // strings.
        add(databaseSection,
            {QStringLiteral("LOAD_SETUP_INI_FILE"), QStringLiteral("DEFAULT_SERVER"),
             QStringLiteral("DATABASE_SERVER"),     QStringLiteral("QUORSYS_SERVER"),
             QStringLiteral("QUORAPP_SERVER"),      QStringLiteral("QUORSTK_SERVER"),
             QStringLiteral("QUORHIS_SERVER"),      QStringLiteral("QUORSYS_FILE"),
             QStringLiteral("QUORAPP_FILE"),        QStringLiteral("QUORSTK_FILE"),
             QStringLiteral("QUORHIS_FILE"),        QStringLiteral("TRAINSYS_SERVER"),
             QStringLiteral("TRAINAPP_SERVER"),     QStringLiteral("TRAINSTK_SERVER"),
             QStringLiteral("TRAINHIS_SERVER"),     QStringLiteral("TRAINSYS_FILE"),
             QStringLiteral("TRAINAPP_FILE"),       QStringLiteral("TRAINSTK_FILE"),
             QStringLiteral("TRAINHIS_FILE"),       QStringLiteral("QUORTMP_FILE"),
             QStringLiteral("QUOR_PATH"),           QStringLiteral("QUOR_PATH_R"),
             QStringLiteral("TRAIN_PATH"),          QStringLiteral("TRAIN_PATH_R"),
             QStringLiteral("QUOR_PURGE_PATH"),     QStringLiteral("QUOR_PURGE_PATH_R"),
             QStringLiteral("TRAIN_PURGE_PATH"),    QStringLiteral("TRAIN_PURGE_PATH_R")});
        // "0" makes these purge switches false until they are set.
        add(databaseSection,
            {QStringLiteral("QUOR_PURGE_PATH_TF"), QStringLiteral("QUOR_PURGE_PATH_R_TF"),
             QStringLiteral("TRAIN_PURGE_PATH_TF"), QStringLiteral("TRAIN_PURGE_PATH_R_TF")},
            QStringLiteral("0"));
        add(databaseSection,
            {QStringLiteral("REREGISTER_DATABASE"), QStringLiteral("AUTO_REFRESH")});
        add(databaseSection, {QStringLiteral("ARCHIVE_GDB")}, QStringLiteral("Default GDB"));
        add(databaseSection, {QStringLiteral("DB_USER_NAME")}, QStringLiteral("QYDDBA"));
        add(databaseSection, {QStringLiteral("DB_PASSWORD")}, QStringLiteral("bluegrove"));
        add(databaseSection, {QStringLiteral("LOCK_WAIT")}, QStringLiteral("30"));
        add(reportSection, {QStringLiteral("LOG")});
        add(reportSection, {QStringLiteral("LOG_EXT")}, QStringLiteral("000"));
        add(reportSection, {QStringLiteral("QYDPOSW_LOG")}, QStringLiteral("0"));
        add(reportSection,
            {QStringLiteral("CACHE_PAGE"), QStringLiteral("REPORT_WITH_FILTER_CRITERIA"),
             QStringLiteral("LISTING"), QStringLiteral("MISC"), QStringLiteral("FORM"),
             QStringLiteral("SALES"), QStringLiteral("JOURNAL"), QStringLiteral("ANALYSIS"),
             QStringLiteral("CUSTOMER"), QStringLiteral("CUSTOM")});
        add(reportSection, {QStringLiteral("TITLE")}, QStringLiteral("0"));
        // DEFAULT_STORE and DEFAULT_PRINTER default to a single space, not empty text, and are
        // read untrimmed, so an unset store reads as " ".
        add(storeSection, {QStringLiteral("DEFAULT_STORE")}, QStringLiteral(" "));
        add(storeSection, {QStringLiteral("MAIN_STORE"), QStringLiteral("STOCK_POST")});
        add(printerSection, {QStringLiteral("DEFAULT_PRINTER")}, QStringLiteral(" "));
        add(linkSection,
            {QStringLiteral("MOBILE_MESSAGER"), QStringLiteral("HOUSE_KEEPING"),
             QStringLiteral("BACKUP_SYSTEM"), QStringLiteral("POLLING_MODULE")},
            QStringLiteral("0"));
        add(licenseeSection, {QStringLiteral("LICENSEE_NAME")});
        add(licenseeSection, {QStringLiteral("TRANSLATE")}, QStringLiteral("F"));
        add(licenseeSection, {QStringLiteral("TRANSLATE_NAME"), QStringLiteral("LICENSEE_REG"),
                              QStringLiteral("LICENSEE_PICTURE")});
        return list;
    }();
    return keys;
}

const QList<ConfigKey> &RunningConfig::setupIniKeys() {
    // Every key lives in GENERAL. The picture defaults carry two to four decimals; for example,
    // "0.000" gives quantities three characters after the point. Both rounding switches default to
    // "0", which is off.
    static const QList<ConfigKey> keys = [] {
        QList<ConfigKey> list;
        const auto add = [&list](const QString &name, const QString &defaultValue) {
            list.append({generalSection, name, defaultValue});
        };
        add(QStringLiteral("SERIAL_NUMBER"), QStringLiteral("F"));
        add(QStringLiteral("DEFAULT_TRIM_SEARCH"), QStringLiteral("P"));
        add(QStringLiteral("DEFAULT_TRIMING_SEARCH_RECORD"), QStringLiteral("B"));
        add(QStringLiteral("AUTO_ADD_DEFINED_PRICE_LEVEL"), QString());
        add(QStringLiteral("SHOW_FORM_CAPTION"), QStringLiteral("F"));
        add(QStringLiteral("ATTRIBUTE_SIZE"), QStringLiteral("F"));
        add(QStringLiteral("FULL_EXPAND"), QStringLiteral("N"));
        add(QStringLiteral("ENTER_TO_TAB"), QStringLiteral("F"));
        add(QStringLiteral("ENABLE_LINKAGE_ENTRY"), QStringLiteral("T"));
        add(QStringLiteral("LOAD_MODULE"), QStringLiteral("1"));
        add(QStringLiteral("QTY_PICTURE"), QStringLiteral("0.000"));
        add(QStringLiteral("AMT_PICTURE"), QStringLiteral("0.00"));
        add(QStringLiteral("CUR_PICTURE"), QStringLiteral("0.0000"));
        add(QStringLiteral("RAT_PICTURE"), QStringLiteral("0.00"));
        add(QStringLiteral("VAR_PICTURE"), QStringLiteral("0.00"));
        add(QStringLiteral("COS_PICTURE"), QStringLiteral("0.00"));
        add(QStringLiteral("TAX_PICTURE"), QStringLiteral("0.000"));
        // The value is stored here as "AVERAGE", and readGeneral upper-cases it on reading.
        add(QStringLiteral("COST_METHOD"), QStringLiteral("AVERAGE"));
        add(QStringLiteral("VALID_DAYS"), QStringLiteral("0"));
        add(QStringLiteral("CUST_SHIP_DAYS"), QStringLiteral("0"));
        add(QStringLiteral("SUPP_SHIP_DAYS"), QStringLiteral("0"));
        add(QStringLiteral("GENERAL_ROUNDING_CALCULATION"), QStringLiteral("0"));
        add(QStringLiteral("GENERAL_ROUNDING_METHOD"), QStringLiteral("0"));
        add(QStringLiteral("PRICE_ROUNDING_CALCULATION"), QStringLiteral("0"));
        add(QStringLiteral("PRICE_ROUNDING_METHOD"), QStringLiteral("0"));
        return list;
    }();
    return keys;
}
