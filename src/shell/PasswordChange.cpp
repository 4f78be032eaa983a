/*
 * Checks the change-password dialog's values in order before writing anything: current password,
 * new against verify, the user's row, the encoded form, then the store. Each refusal names the box
 * to correct. logOn is updated only after the row has been written.
 */
#include "shell/PasswordChange.h"

#include "shell/CurrentPasswordCheck.h"
#include "shell/LogOnCheck.h"
#include "shell/StoredPassword.h"
#include "shell/UserDirectory.h"

const QString PasswordChange::kVerifyError = QStringLiteral("Verify Error !\r\nPlease try again.");
const QString PasswordChange::kUpdated =
    QStringLiteral("New Password Updated !\r\nPlease use new password at next login.");

std::optional<Refusal> PasswordChange::apply(LogOnValues &logOn, const QString &current,
                                             const QString &newPassword, const QString &verify) {
    if (!CurrentPasswordCheck::matches(logOn, current))
        return Refusal{Refusal::Kind::Error, CurrentPasswordCheck::kInvalidPassword,
                       Refusal::Field::Password};
    // Both are compared upper-cased, as the boxes type them, so "abc" and "ABC" verify.
    if (newPassword.toUpper() != verify.toUpper())
        return Refusal{Refusal::Kind::Error, kVerifyError, Refusal::Field::NewPassword};

    UserDirectory directory(m_db);
    const std::optional<UserRecord> user = directory.find(logOn.userCode);
    // A read error is reported before a missing row is, so a failed read never looks like the
    // service log-on.
    if (!directory.lastError().isEmpty())
        return Refusal{Refusal::Kind::Error, directory.lastError(), Refusal::Field::Password};
    // The service log-on has no row to change.
    if (!user)
        return Refusal{Refusal::Kind::Error, LogOnCheck::kInvalidUser, Refusal::Field::Password};
    const QString stored = StoredPassword::encode(newPassword.toUpper(), m_settings.passwordForm);
    // An empty encoding is accepted only for an empty new password. Any other empty result refuses
    // before the row is touched.
    if (stored.isEmpty() && !newPassword.isEmpty())
        return Refusal{Refusal::Kind::Error,
                       QStringLiteral("The password could not be protected; nothing was changed."),
                       Refusal::Field::NewPassword};
    if (!directory.storePassword(user->code, stored))
        return Refusal{Refusal::Kind::Error, directory.lastError(), Refusal::Field::NewPassword};
    logOn.userCode = user->code;
    logOn.userName = user->name;
    logOn.groupCode = user->groupCode;
    // The session keeps a hash made from the stored form and the upper-cased new password, so
    // later checks compare with the new one.
    logOn.passwordHash = StoredPassword::sessionHash(stored, newPassword.toUpper());
    return std::nullopt;
}
