#pragma once

#include <QString>

class Messages;

// A refused step of a dialog: the message to show and the box whose value must be corrected.
struct Refusal {
    enum class Kind { Error, Information };
    enum class Field { Code, Password, NewPassword };

    Kind kind = Kind::Error;
    QString text;
    Field field = Field::Code;

    void show(Messages &messages) const;
};
