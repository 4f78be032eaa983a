#pragma once

#include <QString>

#include <functional>

class MasterFile;

// A record whose kind (a tender's payment type, a terminal's type) is left empty is not saved:
// the message, then whereWanted (the window puts the focus on the list), and the post is refused.
class TypeCheck {
public:
    static const QString kTypeIsNil; // "Type Is Nil !\r\nPlease choice one of the selection."

    static void install(MasterFile &file, const QString &field,
                        const std::function<void()> &whereWanted);
};
