#pragma once

#include "shell/ui/ActivityLoggedDialog.h"

class Messages;
class UpperCaseLineEdit;

// "Log On Password": unlocks the hidden program with the password given at log-on.
class TdlgLogOnPassword : public ActivityLoggedDialog {
    Q_OBJECT
public:
    TdlgLogOnPassword(const LogOnValues &logOn, Messages &messages, QWidget *parent = nullptr);

private slots:
    void bbtnOKClick();

private:
    Messages &m_messages;
    UpperCaseLineEdit *m_password;
};
