#pragma once

#include <QString>
#include <QStringList>

// The interface languages compiled into the program (translations/*.ts) besides the English
// source, and the one in force.
class Translations {
public:
    // Language codes with a compiled translation, e.g. "ms".
    static QStringList available();
    // Puts the language in force for every window; an empty code is English. False when the
    // language has no translation (English is then in force).
    static bool apply(const QString &language);
    // The language's own name ("English", "Bahasa Melayu").
    static QString displayName(const QString &language);
};
