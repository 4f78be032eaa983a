#pragma once

#include <QObject>

#include <functional>

class QMenu;

// "Lan&guage": English and every compiled translation, the one in force checked. Choosing one
// keeps it for the user and puts it in force at once.
class LanguageMenu : public QObject {
    Q_OBJECT
public:
    // `chosen` runs after the new language is in force.
    LanguageMenu(QMenu *menu, std::function<void()> chosen);

private:
    void choose(const QString &language);

    std::function<void()> m_chosen;
};
