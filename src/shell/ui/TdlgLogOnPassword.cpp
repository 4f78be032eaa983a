/*
 * Asks for the log-on password once more and accepts only when CurrentPasswordCheck matches the
 * typed text against the log-on values the dialog was built with; a wrong entry shows the
 * invalid-password message and keeps the dialog open for another try.
 */
#include "shell/ui/TdlgLogOnPassword.h"

#include "core/Messages.h"
#include "shell/CurrentPasswordCheck.h"
#include "shell/ui/PasswordDialogLayout.h"
#include "shell/ui/UpperCaseLineEdit.h"

TdlgLogOnPassword::TdlgLogOnPassword(const LogOnValues &logOn, Messages &messages, QWidget *parent)
    : ActivityLoggedDialog(logOn, Activation::Logged, parent), m_messages(messages),
      m_password(new UpperCaseLineEdit(30, UpperCaseLineEdit::Echo::Masked, this)) {
    setWindowTitle(QStringLiteral("Log On Password"));
    m_password->setObjectName(QStringLiteral("edtPassword"));
    PasswordDialogLayout layout(this, logOn);
    layout.addPasswordRow(tr("Enter Password"), m_password);
    layout.addButtons([this] { bbtnOKClick(); });
    m_password->setFocus();
}

void TdlgLogOnPassword::bbtnOKClick() {
    if (CurrentPasswordCheck::matches(logOn(), m_password->text())) {
        accept();
        return;
    }
    m_messages.error(CurrentPasswordCheck::kInvalidPassword);
    // The text is selected so that the next try replaces the wrong entry instead of adding to it.
    m_password->setFocus();
    m_password->selectAll();
}
