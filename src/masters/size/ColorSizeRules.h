#pragma once

#include <QString>

class MasterFile;

// The template file's own rules on top of the maintenance window's: the name lists are cleaned
// each time the user leaves one of the four lists, and a name list can be sorted or emptied
// after a question.
class ColorSizeRules {
public:
    enum class List { Attributes, Sizes };

    static const QString kSaveQuestion;  // "Are You Sure To Save ?"
    static const QString kClearQuestion; // "Are You Sure To Clear ?"

    explicit ColorSizeRules(MasterFile &file);

    // Over-long names cut, then blank lines removed, attributes before sizes. A record that
    // was not being edited is posted at once; one being edited waits for the user's post.
    void cleanLists();
    // The names sorted alphabetically, ignoring case, in the order of the program's language
    // (their codes keep their order), kept on Yes.
    void sort(List list);
    // The names emptied (their codes stay), kept on Yes.
    void erase(List list);

private:
    static QString nameField(List list);
    bool finishAfterQuestion(const QString &question);

    MasterFile &m_file;
};
