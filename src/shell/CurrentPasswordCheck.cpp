/*
 * Upper-cases the typed password before verifying it against the hash kept in LogOnValues, so the
 * letter case typed does not matter.
 */
#include "shell/CurrentPasswordCheck.h"

#include "core/PasswordHash.h"
#include "shell/LogOnValues.h"

const QString CurrentPasswordCheck::kInvalidPassword =
    QStringLiteral("Invalid Password !\r\nPlease try again.");

bool CurrentPasswordCheck::matches(const LogOnValues &logOn, const QString &typed) {
    return PasswordHash::verify(logOn.passwordHash, typed.toUpper());
}
