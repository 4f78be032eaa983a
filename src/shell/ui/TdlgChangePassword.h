#pragma once

#include "data/DatabaseConnection.h"
#include "shell/ui/ActivityLoggedDialog.h"

class Messages;
struct ShellEnvironment;
class UpperCaseLineEdit;

// "Change Password": the logged-on user's own password, checked against the one given at log-on
// and stored in the chain's password form. The log-on values are reloaded from the row.
class TdlgChangePassword : public ActivityLoggedDialog {
    Q_OBJECT
public:
    TdlgChangePassword(const ShellEnvironment &environment, LogOnValues &logOn, Messages &messages,
                       QWidget *parent = nullptr);

private slots:
    void bbtnOKClick();

private:
    const ShellEnvironment &m_environment;
    LogOnValues &m_values;
    Messages &m_messages;
    DatabaseConnection m_connection;
    UpperCaseLineEdit *m_current;
    UpperCaseLineEdit *m_new;
    UpperCaseLineEdit *m_verify;
};
