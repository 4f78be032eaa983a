/*
 * Lets the logged-on user set a new password through three masked boxes. On OK, a PasswordChange
 * on the dialog's own database connection checks the typed values against the log-on values and
 * stores the change. A refusal is shown and leaves the dialog open. Success is announced, written
 * to the activity log, and closes the dialog.
 */
#include "shell/ui/TdlgChangePassword.h"

#include "core/ActivityLog.h"
#include "core/Messages.h"
#include "shell/PasswordChange.h"
#include "shell/ShellEnvironment.h"
#include "shell/ui/PasswordDialogLayout.h"
#include "shell/ui/UpperCaseLineEdit.h"

TdlgChangePassword::TdlgChangePassword(const ShellEnvironment &environment, LogOnValues &logOn,
                                       Messages &messages, QWidget *parent)
    : ActivityLoggedDialog(logOn, Activation::Logged, parent), m_environment(environment),
      m_values(logOn), m_messages(messages),
      m_connection(QStringLiteral("CoPasswordDB"), DatabaseAlias::QuorApp,
                   environment.databaseSettings),
      m_current(new UpperCaseLineEdit(30, UpperCaseLineEdit::Echo::Masked, this)),
      m_new(new UpperCaseLineEdit(30, UpperCaseLineEdit::Echo::Masked, this)),
      m_verify(new UpperCaseLineEdit(30, UpperCaseLineEdit::Echo::Masked, this)) {
    setWindowTitle(QStringLiteral("Change Password"));
    PasswordDialogLayout layout(this, logOn);
    layout.addPasswordRow(tr("Enter Password"), m_current);
    layout.addPasswordRow(tr("New Password"), m_new);
    layout.addPasswordRow(tr("Verify Password"), m_verify);
    layout.addButtons([this] { bbtnOKClick(); });
    m_current->setFocus();
}

void TdlgChangePassword::bbtnOKClick() {
    PasswordChange change(m_connection.database(), m_environment.shellSettings);
    const std::optional<Refusal> refusal =
        change.apply(m_values, m_current->text(), m_new->text(), m_verify->text());
    if (refusal) {
        refusal->show(m_messages);
        // Only a refusal about the new password focuses the new box. Any other refusal, including
        // one about verification, sends the user back to the current password with its text
        // selected for retyping.
        QLineEdit *box = refusal->field == Refusal::Field::NewPassword ? m_new : m_current;
        box->setFocus();
        box->selectAll();
        return;
    }
    m_messages.information(PasswordChange::kUpdated);
    // The log entry is written after the confirmation, with the user code and the dialog title,
    // and before accept() closes the dialog.
    writeActivityLog(ActivityLog::kRecord, m_values.userCode, windowTitle(),
                     QStringLiteral("Password Changed"), QStringLiteral("Post"));
    accept();
}
