/*
 * Runs start-up in a fixed order and fills the one ShellEnvironment that environment() hands out
 * afterwards. run distributes the master Setup.ini named in Register.ini, reads the running
 * configuration, shell settings and shelf-label setup, registers database aliases, finds the
 * picture, configures the activity log and builds the database-set list. It steps the progress
 * display once after each of these six stages. Later stages read what earlier ones stored: the
 * aliases, the log and the set list all use the config read in the second stage. A false result
 * ends start-up with the reason already shown and the progress closed.
 */
#include "shell/Startup.h"

#include "core/ActivityLog.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/Progress.h"
#include "core/SetupDistribution.h"
#include "data/AliasRegistration.h"
#include "data/AliasRegistry.h"

#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

const QString Startup::kSetupReloaded =
    QStringLiteral("Master Setup.ini File Changed !\r\nRe-load master setup.ini file successful.");
const QString Startup::kVersion = QStringLiteral("v7.75");

namespace {

// Must equal the number of progress.step calls in run, so adding or removing a stage means
// changing it too.
const int kStepCount = 6;

} // namespace

Startup::Startup(const QString &programFolder) {
    m_environment.programFolder = programFolder;
}

QString Startup::filePath(const QString &name) const {
    return QDir(m_environment.programFolder).filePath(name);
}

bool Startup::run(Messages &messages, Progress &progress) {
    progress.start(QStringLiteral("...Loading..."), kStepCount);
    int stepsDone = 0;

    const IniFile registerIni(filePath(QStringLiteral("Register.ini")));
    const QString masterSetup =
        registerIni.value(QStringLiteral("DATABASE"), QStringLiteral("LOAD_SETUP_INI_FILE"));
    // The reload notice appears only for a Distributed result; any other result goes on without
    // it.
    if (SetupDistribution::distribute(masterSetup, m_environment.programFolder, messages) ==
        SetupDistribution::Result::Distributed)
        messages.information(kSetupReloaded);
    progress.step(++stepsDone);

    // Register.ini is opened once above and shared by both readers here.
    m_environment.config =
        RunningConfig::read(registerIni, IniFile(filePath(QStringLiteral("Setup.ini"))));
    m_environment.shellSettings = ShellSettings::read(registerIni);
    qInfo().noquote() << m_environment.shellSettings.passwordFormDescription();
    m_environment.shelfLabelSetup = IniFile(filePath(QStringLiteral("ESLSetup.ini")));
    // Read as empty, the file would later be written over with nothing but defaults.
    if (!m_environment.shelfLabelSetup.reload()) {
        messages.error(QStringLiteral("Cannot read ") +
                       QDir::toNativeSeparators(m_environment.shelfLabelSetup.path()));
        // Each early return closes the progress display first, so it never stays open behind the
        // error.
        progress.finish();
        return false;
    }
    progress.step(++stepsDone);

    if (!registerDatabaseAliases(messages)) {
        progress.finish();
        return false;
    }
    progress.step(++stepsDone);

    m_environment.picturePath =
        findPicture(m_environment.config.licensee.picture, m_environment.programFolder);
    progress.step(++stepsDone);

    configureActivityLog(messages);
    progress.step(++stepsDone);

    m_environment.databaseSets =
        DatabaseSetList::build(m_environment.config.database, QDate::currentDate().year());
    if (m_environment.databaseSets.isArchive())
        messages.warning(DatabaseSetList::kArchiveWarning);
    progress.step(++stepsDone);
    progress.finish();
    return true;
}

bool Startup::registerDatabaseAliases(Messages &messages) {
    const DatabaseKeys &keys = m_environment.config.database;
    AliasRegistry registry(filePath(QStringLiteral("Aliases.ini")));
    // Aliases are rewritten only when the key is exactly "T"; any other value, empty included,
    // keeps the registry's existing entries.
    if (keys.reregisterDatabase == QLatin1String("T")) {
        QString errorText;
        if (!registerAliases(registry, keys, messages, &errorText)) {
            messages.error(errorText);
            return false;
        }
    }
    // Aliases added for this run live only in this registry, so the settings come from it.
    m_environment.databaseSettings =
        DatabaseSettings::fromRegistry(registry, keys.userName, keys.password);
    // The lock wait comes from the keys rather than the registry, so it is set after fromRegistry
    // has built the settings.
    m_environment.databaseSettings.lockWaitSeconds = keys.lockWaitSeconds;
    return true;
}

void Startup::configureActivityLog(Messages &messages) const {
    const ReportKeys &report = m_environment.config.report;
    ActivityLog::Settings settings;
    settings.programFolder = m_environment.programFolder;
    settings.logRoot = report.log;
    settings.extension = report.logExt;
    settings.enabled = report.qydposwLog;
    ActivityLog::configure(settings, &messages);
}

QString Startup::findPicture(const QString &licenseePicture, const QString &programFolder) {
    // An empty licensee picture skips the file check; a path that names a folder fails isFile and
    // falls back to the standard picture.
    if (!licenseePicture.isEmpty() && QFileInfo(licenseePicture).isFile())
        return licenseePicture;
    const QString standard = QDir(programFolder).filePath(QStringLiteral("Picture/QydPosW.bmp"));
    return QFileInfo(standard).isFile() ? standard : QString();
}
