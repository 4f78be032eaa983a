/*
 * The user's settings folder sits under the generic configuration location. An INI file in it
 * keeps the folder last used for each purpose under the Folders group.
 */
#include "core/UserSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace UserSettings {

namespace {

// This prefix puts each purpose key into one group, e.g. "Folders/Export".
const QString kFolderGroup = QStringLiteral("Folders/");

} // namespace

QString folder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/quorvel-office");
    // Test programs share one test location: each keeps its own choices there, so one test's
    // window placement never reaches another's.
    return QStandardPaths::isTestModeEnabled() ? base + u'-' + QCoreApplication::applicationName()
                                               : base;
}

QString file() {
    return folder() + QStringLiteral("/quorvel-office.conf");
}

QString placementFile() {
    return folder() + QStringLiteral("/MainWindow.ini");
}

QString startFolder(const QString &purpose) {
    const QString last =
        QSettings(file(), QSettings::IniFormat).value(kFolderGroup + purpose).toString();
    // A remembered folder that has been removed, or that is now a file, is ignored, and the
    // documents folder and then the home folder are used instead.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void rememberFolder(const QString &purpose, const QString &chosenFile) {
    // An empty path leaves the remembered folder as it was.
    if (chosenFile.isEmpty())
        return;
    // Only the folder is stored, taken from the chosen file's absolute path.
    QSettings(file(), QSettings::IniFormat)
        .setValue(kFolderGroup + purpose, QFileInfo(chosenFile).absolutePath());
}

} // namespace UserSettings
