#pragma once

#include "core/IniFile.h"

// The translated captions of the menu tree: section [OFFICE] of the language file
// Language/QydPos.<ext>.ini, keyed by the row's M_CODE.
class MenuCaptions {
public:
    explicit MenuCaptions(const QString &languageFilePath) : m_file(languageFilePath) {}

    // The caption for the row, else its description; trimmed.
    QString caption(const QString &code, const QString &description) const;

private:
    IniFile m_file;
};
