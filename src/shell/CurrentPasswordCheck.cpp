#include "shell/CurrentPasswordCheck.h"

#include "shell/StoredPassword.h"
#include "shell/UserDirectory.h"

const QString CurrentPasswordCheck::kInvalidPassword =
    QStringLiteral("Invalid Password !\r\nPlease try again.");

bool CurrentPasswordCheck::matches(const LogOnValues &logOn, const QString &typed) {
    m_lastError.clear();
    if (logOn.serviceSession)
        return m_settings.service.matchesPassword(typed);
    UserDirectory directory(m_db);
    const std::optional<UserRecord> user = directory.find(logOn.userCode);
    m_lastError = directory.lastError();
    return user && StoredPassword::matches(user->storedPassword, typed.toUpper());
}
