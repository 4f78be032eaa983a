#pragma once

#include <QString>

// How rules speak to the user. Rules never touch a widget: the desktop program shows message
// boxes, the command-line tool prints, tests record and answer from a script.
class Messages {
public:
    // The single button a message box shows; the rules name it.
    enum class Button { Ok, Cancel };
    enum class Answer { Yes, No, Cancel };
    // The sign a Yes/No question shows: most ask with the question mark, a few show the
    // information sign.
    enum class QuestionIcon { Question, Information };

    virtual ~Messages() = default;

    virtual void information(const QString &text, Button button = Button::Ok) = 0;
    virtual void warning(const QString &text, Button button = Button::Ok) = 0;
    virtual void error(const QString &text, Button button = Button::Ok) = 0;
    // A Yes/No question; true means Yes.
    virtual bool confirm(const QString &text, QuestionIcon icon = QuestionIcon::Question) = 0;
    // A Yes/No/Cancel question; where only Yes and No can be answered, those.
    virtual Answer ask(const QString &text) { return confirm(text) ? Answer::Yes : Answer::No; }
};
