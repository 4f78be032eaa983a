#pragma once

#include <QObject>

// The one rule for default buttons: in a dialog where something is typed, Enter belongs to the
// field (a picker picks, a box moves on); no button takes it behind the clerk's back. Only a
// button the dialog names itself (setDefault(true) before it shows) stays its default. Qt would
// otherwise make the first OK or auto-default button the default when the dialog shows. Enter on
// a button that has the focus still presses that button. Qt's own dialogs (message boxes, file
// and print dialogs) keep their defaults.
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
