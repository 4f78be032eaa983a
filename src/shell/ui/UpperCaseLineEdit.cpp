/*
 * A line edit that upper-cases whatever the user edits. In masked mode it shows password
 * characters and refuses text from paste keys, middle click, the context menu and drops.
 */
#include "shell/ui/UpperCaseLineEdit.h"

#include <QKeyEvent>
#include <QMouseEvent>

UpperCaseLineEdit::UpperCaseLineEdit(int maxLength, Echo echo, QWidget *parent)
    : QLineEdit(parent) {
    setMaxLength(maxLength);
    if (echo == Echo::Masked) {
        setEchoMode(QLineEdit::Password);
        // 42 is the character code of "*".
        setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
        setContextMenuPolicy(Qt::NoContextMenu);
        setAcceptDrops(false);
    }
    // Only user edits emit textEdited, so text set by code is left as given, and the setText below
    // does not call this again. The cursor is restored because setText moves it to the end.
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int cursor = cursorPosition();
        setText(upper);
        setCursorPosition(cursor);
    });
}

void UpperCaseLineEdit::keyPressEvent(QKeyEvent *event) {
    if (masked() && event->matches(QKeySequence::Paste)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void UpperCaseLineEdit::mouseReleaseEvent(QMouseEvent *event) {
    // The middle button pastes the X11 selection.
    if (masked() && event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}
