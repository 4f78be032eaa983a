/*
 * Picks hash or clear-text handling by whether the stored text is a hash, and leaves hashing and
 * verifying to PasswordHash.
 */
#include "shell/StoredPassword.h"

#include "core/PasswordHash.h"

bool StoredPassword::matches(const QString &stored, const QString &typed) {
    if (PasswordHash::isHash(stored))
        return PasswordHash::verify(stored, typed);
    return stored == typed;
}

QString StoredPassword::encode(const QString &typed, PasswordForm form) {
    return form == PasswordForm::Clear ? typed : PasswordHash::hash(typed);
}

bool StoredPassword::needsUpgrade(const QString &stored, PasswordForm form) {
    // A row that is already hashed never needs an upgrade, even when the chain keeps clear text.
    return form == PasswordForm::Hashed && !PasswordHash::isHash(stored);
}

QString StoredPassword::sessionHash(const QString &stored, const QString &typed) {
    return PasswordHash::isHash(stored) ? stored : PasswordHash::hash(typed);
}
