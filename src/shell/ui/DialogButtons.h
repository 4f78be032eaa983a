#pragma once

#include <QCoreApplication>

#include <functional>

class QBoxLayout;
class QDialog;

// "&OK" and "&Cancel" at the foot of a dialog. Neither is a default button: Enter in a box does
// what that box says, never presses OK behind the user's back.
class DialogButtons {
    Q_DECLARE_TR_FUNCTIONS(DialogButtons)
public:
    static void add(QDialog *dialog, QBoxLayout *layout, const std::function<void()> &ok);
};
