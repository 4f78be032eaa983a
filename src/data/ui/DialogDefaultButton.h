#pragma once

#include <QObject>

// The one rule for Enter in a dialog where something is typed: no button takes Enter behind the
// clerk's back; a dialog says itself what Enter means there, in one of three ways.
// - Enter means "done": the dialog names its OK the default (setDefault(true) before it shows)
//   and Enter anywhere in it presses OK. The searches (Trimming Search, Fast Search), the
//   store's Document Flag, the configuration tools and the listing filters do so.
// - Enter moves on: the boxes take Enter themselves, moving from box to box and pressing OK
//   from the last (the log-on, unlock and change-password dialogs, shell's DialogButtons).
// - Enter means nothing: a dialog where a record is typed names no default, so Enter in a box
//   does what that box does (a picker picks, a box moves on) and never saves a record half
//   typed.
// Qt would otherwise make the first OK or auto-default button the default when the dialog shows,
// so every button of such a dialog loses auto-default and only the named one stays default.
// Enter on a button that has the focus presses that button. Dialogs without a typing field and
// Qt's own dialogs (message boxes, file and print dialogs) keep Qt's defaults.
//
// Installed for the whole program as the application starts, so every dialog follows it.
class DialogDefaultButton : public QObject {
    Q_OBJECT
public:
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
