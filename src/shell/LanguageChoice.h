#pragma once

#include <QString>

// The user's language, kept per user in the user's settings (UserSettings): the interface
// language (Localizer/Language; empty for English) and the extension of the language file that
// translates the menu tree (Language/LocalizerExt, "EXE" unless a language was chosen).
class LanguageChoice {
public:
    static QString language();
    // Also points the menu tree at that language's file, QydPos.<language>.ini.
    static void setLanguage(const QString &language);
    static QString languageFileExtension();
    // Language/QydPos.<ext>.ini in the program folder.
    static QString languageFilePath(const QString &programFolder);
};
