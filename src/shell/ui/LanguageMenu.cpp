/*
 * Fills the language menu with one checkable entry per language, all in one exclusive action
 * group. On a choice it stores the language, applies its translation, then calls back.
 */
#include "shell/ui/LanguageMenu.h"

#include "shell/LanguageChoice.h"
#include "shell/ui/Translations.h"

#include <QActionGroup>
#include <QMenu>

LanguageMenu::LanguageMenu(QMenu *menu, std::function<void()> chosen)
    : m_chosen(std::move(chosen)) {
    auto *group = new QActionGroup(menu);
    const QString current = LanguageChoice::language();
    // The untranslated entry comes first, ahead of each available translation.
    QStringList languages{QString()};
    languages << Translations::available();
    for (const QString &language : languages) {
        // The lambda captures the language by value, so each entry keeps its own. Using this as
        // the context drops the connection when this object is deleted.
        QAction *action = menu->addAction(Translations::displayName(language), this,
                                          [this, language] { choose(language); });
        action->setCheckable(true);
        action->setChecked(language == current);
        // The action group makes the check exclusive, so choosing one entry unchecks the previous
        // one.
        group->addAction(action);
    }
}

void LanguageMenu::choose(const QString &language) {
    LanguageChoice::setLanguage(language);
    Translations::apply(language);
    m_chosen();
}
