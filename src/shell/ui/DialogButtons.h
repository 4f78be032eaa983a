#pragma once

#include <QCoreApplication>
#include <QList>

#include <functional>

class QBoxLayout;
class QDialog;
class QLineEdit;

// "&OK" and "&Cancel" at the foot of a dialog. Neither is a default button: Enter in a box does
// what that box says, never presses OK behind the user's back.
class DialogButtons {
    Q_DECLARE_TR_FUNCTIONS(DialogButtons)
public:
    static void add(QDialog *dialog, QBoxLayout *layout, const std::function<void()> &ok);
    // Enter in each box moves on to the next and presses OK from the last, as a code and a
    // password are typed; OK from an earlier box would take what is only half typed (an empty
    // new password).
    static void chainEnter(const QList<QLineEdit *> &boxes, const std::function<void()> &ok);
};
