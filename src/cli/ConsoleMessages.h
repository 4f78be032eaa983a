#pragma once

#include "core/Messages.h"

// Messages of the command-line tool: printed to standard error. The tool runs unattended, so
// a question is answered No.
class ConsoleMessages : public Messages {
public:
    void information(const QString &text, Button button = Button::Ok) override;
    void warning(const QString &text, Button button = Button::Ok) override;
    void error(const QString &text, Button button = Button::Ok) override;
    bool confirm(const QString &text, QuestionIcon icon = QuestionIcon::Question) override;
};
