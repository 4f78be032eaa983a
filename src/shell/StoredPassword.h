#pragma once

#include <QString>

// How M_PASSWORD keeps a password: an Argon2id hash, or the clear text for a chain whose
// terminals still read it.
enum class PasswordForm { Hashed, Clear };

// Comparing a typed password with a stored one and writing one to store, in either form.
class StoredPassword {
public:
    // A hash is verified; anything else is an old clear-text row and compared exactly.
    static bool matches(const QString &stored, const QString &typed);
    // The text to store; empty when hashing failed (never store that).
    static QString encode(const QString &typed, PasswordForm form);
    // A clear-text row met while the chain keeps hashes: rewrite it at the next log-on.
    static bool needsUpgrade(const QString &stored, PasswordForm form);
    // The hash a log-on keeps of the password it was given: the stored text when that is already
    // a hash (hashing is slow by design), else a new hash of the typed password.
    static QString sessionHash(const QString &stored, const QString &typed);
};
