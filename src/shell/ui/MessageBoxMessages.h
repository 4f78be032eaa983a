#pragma once

#include "core/Messages.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

// The rules' messages as modal message boxes: error, information and warning with the one
// button the rule names, questions as Yes/No (with the sign the rule names) or Yes/No/Cancel.
class MessageBoxMessages : public Messages {
public:
    // Boxes are centred on `parent`, or on the active window when there is none.
    explicit MessageBoxMessages(QWidget *parent = nullptr) : m_parent(parent) {}

    void setParentWidget(QWidget *parent) { m_parent = parent; }

    void information(const QString &text, Button button = Button::Ok) override;
    void warning(const QString &text, Button button = Button::Ok) override;
    void error(const QString &text, Button button = Button::Ok) override;
    bool confirm(const QString &text, QuestionIcon icon = QuestionIcon::Question) override;
    Answer ask(const QString &text) override;

    // The rules' "\r\n" (and the odd "\n\r") as line breaks.
    static QString displayText(const QString &text);

private:
    int show(QMessageBox::Icon icon, const QString &title, const QString &text,
             QMessageBox::StandardButtons buttons) const;

    QPointer<QWidget> m_parent;
};
