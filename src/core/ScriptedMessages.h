#pragma once

#include "core/Messages.h"

#include <QList>
#include <QQueue>

// Records every message and answers questions from a queue: the messages of tests and of
// unattended runs. A question with no scripted answer is answered No and remembered, so a
// test can see that a question it did not expect was asked. A Yes/No question takes a
// scripted Cancel as No.
class ScriptedMessages : public Messages {
public:
    enum class Kind { Information, Warning, Error, Question };
    struct Entry {
        Kind kind;
        QString text;
        Button button;
        QuestionIcon icon = QuestionIcon::Question; // of a question
    };

    void information(const QString &text, Button button = Button::Ok) override;
    void warning(const QString &text, Button button = Button::Ok) override;
    void error(const QString &text, Button button = Button::Ok) override;
    bool confirm(const QString &text, QuestionIcon icon = QuestionIcon::Question) override;
    Answer ask(const QString &text) override;

    void answer(bool yes) { m_answers.enqueue(yes ? Answer::Yes : Answer::No); }
    void answer(Answer answer) { m_answers.enqueue(answer); }
    const QList<Entry> &entries() const { return m_entries; }
    QStringList texts() const;
    int unansweredQuestions() const { return m_unanswered; }
    void clear();

private:
    Answer answerNext();

    QList<Entry> m_entries;
    QQueue<Answer> m_answers;
    int m_unanswered = 0;
};
