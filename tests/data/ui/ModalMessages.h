#pragma once

#include "core/ScriptedMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

// The rules' messages as the program shows them: each one a real modal box, which takes the
// focus as the program's does, closed from a timer once it is up. Each is recorded, and
// questions answered, as ScriptedMessages does.
class ModalMessages : public ScriptedMessages {
public:
    void information(const QString &text, Button button = Button::Ok) override {
        ScriptedMessages::information(text, button);
        show(QMessageBox::Information, text);
    }
    void warning(const QString &text, Button button = Button::Ok) override {
        ScriptedMessages::warning(text, button);
        show(QMessageBox::Warning, text);
    }
    void error(const QString &text, Button button = Button::Ok) override {
        ScriptedMessages::error(text, button);
        show(QMessageBox::Critical, text);
    }

    // The most boxes that were up at once.
    int mostShownAtOnce() const { return m_most; }

private:
    void show(QMessageBox::Icon icon, const QString &text) {
        QMessageBox box(icon, QString(), text, QMessageBox::Ok, QApplication::activeWindow());
        ++m_shown;
        m_most = std::max(m_most, m_shown);
        QTimer::singleShot(50, &box, &QMessageBox::accept);
        box.exec();
        --m_shown;
    }

    int m_shown = 0;
    int m_most = 0;
};
