#include "shell/LanguageChoice.h"

#include <QDir>
#include <QSettings>

namespace {

const QString kLanguageKey = QStringLiteral("Localizer/Language");
const QString kExtensionKey = QStringLiteral("Language/LocalizerExt");
const QString kDefaultExtension = QStringLiteral("EXE");
const QString kOrganisation = QStringLiteral("Quorvel Pos Office");

} // namespace

QString LanguageChoice::language() {
    return QSettings(kOrganisation).value(kLanguageKey).toString();
}

void LanguageChoice::setLanguage(const QString &language) {
    QSettings settings(kOrganisation);
    settings.setValue(kLanguageKey, language);
    settings.setValue(kExtensionKey, language.isEmpty() ? kDefaultExtension : language);
}

QString LanguageChoice::languageFileExtension() {
    return QSettings(kOrganisation).value(kExtensionKey, kDefaultExtension).toString();
}

QString LanguageChoice::languageFilePath(const QString &programFolder) {
    // The extension is a plain name: it never leads out of the Language folder.
    const QString extension = QDir(languageFileExtension()).dirName();
    return QDir(programFolder)
        .filePath(QStringLiteral("Language/QydPos.") + extension + QStringLiteral(".ini"));
}
