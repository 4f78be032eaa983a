#pragma once

#include "data/DatabaseConnection.h"
#include "shell/LogOnValues.h"

#include <QDialog>

#include <functional>

class Messages;
class QLabel;
class QLineEdit;
class QPushButton;
struct ShellEnvironment;
class UpperCaseLineEdit;

// "Please type in your ID and password": asks for the user code and password and runs the
// log-on checks through its own connection. values() holds the new log-on once accepted; a
// refused or abandoned log-on leaves the caller's values as they were.
class TdlgLogOn : public QDialog {
    Q_OBJECT
public:
    static const QString kCaption;
    // The caller's last step once the checks have passed (the main window reads the group's
    // rights): false, with the engine's text, refuses the log-on.
    using Admission = std::function<bool(QString *errorText)>;

    TdlgLogOn(const ShellEnvironment &environment, Messages &messages, Admission admit = {},
              QWidget *parent = nullptr);

    const LogOnValues &values() const { return m_values; }

private slots:
    void edtCodeExit();
    void bbtnOKClick();
    void tmrClockTimer();

private:
    const ShellEnvironment &m_environment;
    Messages &m_messages;
    Admission m_admit;
    DatabaseConnection m_connection;
    LogOnValues m_values;
    UpperCaseLineEdit *m_code;
    UpperCaseLineEdit *m_password;
    QLineEdit *m_date;
    QLineEdit *m_time;
    QLabel *m_photo;
    QLabel *m_nonActive;
};
