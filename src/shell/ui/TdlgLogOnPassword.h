#pragma once

#include "data/DatabaseConnection.h"
#include "shell/ui/ActivityLoggedDialog.h"

class Messages;
struct ShellEnvironment;
class UpperCaseLineEdit;

// "Log On Password": unlocks the hidden program with the logged-on user's password, checked
// against the stored row.
class TdlgLogOnPassword : public ActivityLoggedDialog {
    Q_OBJECT
public:
    TdlgLogOnPassword(const ShellEnvironment &environment, const LogOnValues &logOn,
                      Messages &messages, QWidget *parent = nullptr);

private slots:
    void bbtnOKClick();

private:
    const ShellEnvironment &m_environment;
    Messages &m_messages;
    DatabaseConnection m_connection;
    UpperCaseLineEdit *m_password;
};
