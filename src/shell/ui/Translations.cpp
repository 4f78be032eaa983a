/*
 * Lists, applies and names the interface languages whose compiled translations sit in the resource
 * folder ":/i18n" as "quorvel_<code>.qm". One translator object serves the whole program. apply
 * always removes it before loading, so at most one translation is installed at a time.
 */
#include "shell/ui/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>

namespace {

const QString kFolder = QStringLiteral(":/i18n");
const QString kPrefix = QStringLiteral("quorvel_");

// A function-local static, so each apply removes and reinstalls the same object.
QTranslator &translator() {
    static QTranslator instance;
    return instance;
}

} // namespace

QStringList Translations::available() {
    QStringList languages;
    const QStringList files =
        QDir(kFolder).entryList({kPrefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        languages << file.mid(kPrefix.size()).chopped(3);
    return languages;
}

bool Translations::apply(const QString &language) {
    // Removing it first means an empty code or a failed load leaves the untranslated source text
    // in force.
    QCoreApplication::removeTranslator(&translator());
    if (language.isEmpty())
        return true;
    if (!translator().load(kPrefix + language, kFolder))
        return false;
    QCoreApplication::installTranslator(&translator());
    return true;
}

QString Translations::displayName(const QString &language) {
    if (language.isEmpty())
        return QStringLiteral("English");
    const QString name = QLocale(language).nativeLanguageName();
    return name.isEmpty() ? language : name.left(1).toUpper() + name.mid(1);
}
