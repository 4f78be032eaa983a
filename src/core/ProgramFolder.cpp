/*
 * Finds the program folder and fills in what a first run needs: the sub-folders, Register.ini and
 * Setup.ini seeded with every key default from RunningConfig's tables, and empty ESLSetup.ini and
 * Report.ini. ensureProgramFolder checks the settings files already present before creating
 * anything, then makes the folders and writes only the files that are missing. Each step stops at
 * its first failure and sets errorText when one is given.
 */
#include "core/ProgramFolder.h"

#include "core/IniFile.h"
#include "core/RunningConfig.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString registerIniName = QStringLiteral("Register.ini");
const QString listingFolder = QStringLiteral("Reports/Listing");
const QString miscFolder = QStringLiteral("Reports/Misc");

// Listing and Misc sit under Reports, and mkpath creates that parent along with them.
const QStringList &subFolders() {
    static const QStringList folders{QStringLiteral("Language"),
                                     QStringLiteral("Picture"),
                                     QStringLiteral("Log"),
                                     QStringLiteral("Data"),
                                     listingFolder,
                                     miscFolder};
    return folders;
}

void setDefaults(IniFile &ini, const QList<ConfigKey> &keys) {
    for (const ConfigKey &entry : keys)
        ini.setValue(entry.section, entry.key, entry.defaultValue);
}

// The reason from save is wrapped with the file's path; errorText may be null, and then only false
// is returned.
bool saveNewFile(IniFile &ini, QString *errorText) {
    QString reason;
    if (ini.save(&reason))
        return true;
    if (errorText)
        *errorText = QStringLiteral("Cannot create %1 (%2)").arg(ini.path(), reason);
    return false;
}

} // namespace

// QUORVEL_HOME wins even when its folder lacks Register.ini; the data-location fallback is
// returned as Qt reports it, not made absolute.
QString locateProgramFolder(const QString &executableDir) {
    const QString home = qEnvironmentVariable("QUORVEL_HOME");
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    if (QFileInfo::exists(QDir(executableDir).filePath(registerIniName)))
        return QDir(executableDir).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/quorvel-office");
}

bool settingsFilesReadable(const QString &folder, QString *errorText) {
    const QDir dir(folder);
    for (const QString &name :
         {registerIniName, QStringLiteral("Setup.ini"), QStringLiteral("ESLSetup.ini"),
          QStringLiteral("Report.ini"), QStringLiteral("Aliases.ini")}) {
        const IniFile ini(dir.filePath(name));
        if (!ini.isReadable()) {
            if (errorText)
                *errorText = ini.readError();
            return false;
        }
    }
    return true;
}

bool ensureProgramFolder(const QString &folder, QString *errorText) {
    if (!settingsFilesReadable(folder, errorText))
        return false;
    const QDir dir(folder);
    for (const QString &subFolder : subFolders()) {
        if (!dir.mkpath(subFolder)) {
            if (errorText)
                *errorText = QStringLiteral("Cannot create ") + dir.filePath(subFolder);
            return false;
        }
    }

    IniFile registerIni(dir.filePath(registerIniName));
    // It holds the database password.
    registerIni.setOwnerOnly(true);
    // Only a missing file is seeded, so an existing Register.ini keeps every value it holds.
    if (!registerIni.exists()) {
        setDefaults(registerIni, RunningConfig::registerIniKeys());
        // A new installation finds its listing layouts in its own folder.
        registerIni.setValue(QStringLiteral("REPORT"), QStringLiteral("LISTING"),
                             dir.filePath(listingFolder));
        registerIni.setValue(QStringLiteral("REPORT"), QStringLiteral("MISC"),
                             dir.filePath(miscFolder));
        if (!saveNewFile(registerIni, errorText))
            return false;
    }

    IniFile setupIni(dir.filePath(QStringLiteral("Setup.ini")));
    if (!setupIni.exists()) {
        setDefaults(setupIni, RunningConfig::setupIniKeys());
        if (!saveNewFile(setupIni, errorText))
            return false;
    }

    // Their keys belong to the shelf-label export and the listings, which supply defaults.
    for (const QString &name : {QStringLiteral("ESLSetup.ini"), QStringLiteral("Report.ini")}) {
        // They are saved with no keys, so the files exist and the readability check finds them on
        // later runs.
        IniFile empty(dir.filePath(name));
        if (!empty.exists() && !saveNewFile(empty, errorText))
            return false;
    }
    return true;
}
