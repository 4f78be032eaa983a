/*
 * Implements Messages with modal QMessageBox dialogs. Each public method picks an icon, a fixed
 * title and buttons. show runs the box with the text's line breaks normalised and returns the
 * button pressed. confirm turns that result into a bool, and ask turns it into an Answer, with
 * Cancel as the fallback.
 */
#include "shell/ui/MessageBoxMessages.h"

#include <QApplication>

namespace {

QMessageBox::StandardButton standardButton(Messages::Button button) {
    // Every button value other than Cancel shows OK.
    return button == Messages::Button::Cancel ? QMessageBox::Cancel : QMessageBox::Ok;
}

} // namespace

QString MessageBoxMessages::displayText(const QString &text) {
    QString display = text;
    // The order matters: "\r\n" is replaced before a lone "\r", or it would become two line
    // breaks. For example, "a\r\nb\rc" becomes "a\nb\nc", and "a\n\rb" becomes "a\nb".
    display.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    display.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    display.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return display;
}

int MessageBoxMessages::show(QMessageBox::Icon icon, const QString &title, const QString &text,
                             QMessageBox::StandardButtons buttons) const {
    // A deleted parent reads as null through QPointer, and the box then falls back to the active
    // window, which may itself be null.
    QWidget *parent = m_parent ? m_parent.data() : QApplication::activeWindow();
    QMessageBox box(icon, title, displayText(text), buttons, parent);
    // exec blocks in a local event loop and returns the StandardButton that was pressed.
    return box.exec();
}

void MessageBoxMessages::information(const QString &text, Button button) {
    show(QMessageBox::Information, QStringLiteral("Information"), text, standardButton(button));
}

void MessageBoxMessages::warning(const QString &text, Button button) {
    show(QMessageBox::Warning, QStringLiteral("Warning"), text, standardButton(button));
}

void MessageBoxMessages::error(const QString &text, Button button) {
    show(QMessageBox::Critical, QStringLiteral("Error"), text, standardButton(button));
}

bool MessageBoxMessages::confirm(const QString &text, QuestionIcon icon) {
    // The icon choice changes only the sign on the box. The buttons stay Yes and No, and any
    // result other than Yes gives false.
    return show(icon == QuestionIcon::Information ? QMessageBox::Information
                                                  : QMessageBox::Question,
                QStringLiteral("Confirm"), text,
                QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Messages::Answer MessageBoxMessages::ask(const QString &text) {
    switch (show(QMessageBox::Question, QStringLiteral("Confirm"), text,
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default: // Cancel, or the box closed by Escape
        return Answer::Cancel;
    }
}
