#include "shell/LanguageChoice.h"

#include "core/UserSettings.h"

#include <QDir>
#include <QSettings>

namespace {

const QString kLanguageKey = QStringLiteral("Localizer/Language");
const QString kExtensionKey = QStringLiteral("Language/LocalizerExt");
const QString kDefaultExtension = QStringLiteral("EXE");
// Where earlier versions kept the choice (~/.config/Quorvel Pos Office.conf): read until the
// user chooses again, so an upgrade keeps the language.
const QString kEarlierOrganisation = QStringLiteral("Quorvel Pos Office");

QVariant stored(const QString &key, const QVariant &fallback = {}) {
    const QSettings settings(UserSettings::file(), QSettings::IniFormat);
    if (settings.contains(key))
        return settings.value(key);
    return QSettings(kEarlierOrganisation).value(key, fallback);
}

} // namespace

QString LanguageChoice::language() {
    return stored(kLanguageKey).toString();
}

void LanguageChoice::setLanguage(const QString &language) {
    QSettings settings(UserSettings::file(), QSettings::IniFormat);
    settings.setValue(kLanguageKey, language);
    settings.setValue(kExtensionKey, language.isEmpty() ? kDefaultExtension : language);
}

QString LanguageChoice::languageFileExtension() {
    return stored(kExtensionKey, kDefaultExtension).toString();
}

QString LanguageChoice::languageFilePath(const QString &programFolder) {
    // The extension is a plain name: it never leads out of the Language folder.
    const QString extension = QDir(languageFileExtension()).dirName();
    return QDir(programFolder)
        .filePath(QStringLiteral("Language/QydPos.") + extension + QStringLiteral(".ini"));
}
