#include "shell/ui/TdlgLogOnPassword.h"

#include "core/Messages.h"
#include "shell/CurrentPasswordCheck.h"
#include "shell/ShellEnvironment.h"
#include "shell/ui/PasswordDialogLayout.h"
#include "shell/ui/UpperCaseLineEdit.h"

TdlgLogOnPassword::TdlgLogOnPassword(const ShellEnvironment &environment, const LogOnValues &logOn,
                                     Messages &messages, QWidget *parent)
    : ActivityLoggedDialog(logOn, Activation::Logged, parent), m_environment(environment),
      m_messages(messages), m_connection(QStringLiteral("CoUnlockDB"), DatabaseAlias::QuorApp,
                                         environment.databaseSettings),
      m_password(new UpperCaseLineEdit(30, UpperCaseLineEdit::Echo::Masked, this)) {
    setWindowTitle(QStringLiteral("Log On Password"));
    m_password->setObjectName(QStringLiteral("edtPassword"));
    PasswordDialogLayout layout(this, logOn);
    layout.addPasswordRow(tr("Enter Password"), m_password);
    layout.addButtons([this] { bbtnOKClick(); });
    connect(m_password, &QLineEdit::returnPressed, this, &TdlgLogOnPassword::bbtnOKClick);
    m_password->setFocus();
}

void TdlgLogOnPassword::bbtnOKClick() {
    CurrentPasswordCheck check(m_connection.database(), m_environment.shellSettings);
    if (check.matches(logOn(), m_password->text())) {
        accept();
        return;
    }
    m_messages.error(check.lastError().isEmpty() ? CurrentPasswordCheck::kInvalidPassword
                                                 : check.lastError());
    m_password->setFocus();
    m_password->selectAll();
}
