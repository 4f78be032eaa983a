/*
 * Each message call appends an entry to the record, and the two question calls also take the next
 * answer from the scripted queue. When the queue is empty the answer is No and the miss is
 * counted.
 */
#include "core/ScriptedMessages.h"

void ScriptedMessages::information(const QString &text, Button button) {
    m_entries.append({Kind::Information, text, button});
}

void ScriptedMessages::warning(const QString &text, Button button) {
    m_entries.append({Kind::Warning, text, button});
}

void ScriptedMessages::error(const QString &text, Button button) {
    m_entries.append({Kind::Error, text, button});
}

// Only a scripted Yes confirms, so a scripted No or Cancel both return false.
bool ScriptedMessages::confirm(const QString &text, QuestionIcon icon) {
    m_entries.append({Kind::Question, text, Button::Ok, icon});
    return answerNext() == Answer::Yes;
}

Messages::Answer ScriptedMessages::ask(const QString &text) {
    m_entries.append({Kind::Question, text, Button::Ok});
    return answerNext();
}

Messages::Answer ScriptedMessages::answerNext() {
    if (m_answers.isEmpty()) {
        ++m_unanswered;
        return Answer::No;
    }
    return m_answers.dequeue();
}

QStringList ScriptedMessages::texts() const {
    QStringList result;
    for (const Entry &entry : m_entries)
        result.append(entry.text);
    return result;
}

// The unanswered count is reset too, so questions missed before the clear do not show up
// afterwards.
void ScriptedMessages::clear() {
    m_entries.clear();
    m_answers.clear();
    m_unanswered = 0;
}
