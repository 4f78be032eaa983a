#pragma once

#include <QString>

// Passwords are kept as Argon2id hashes (libsodium's crypto_pwhash_str), never as typed.
class PasswordHash {
public:
    static QString hash(const QString &password);
    static bool verify(const QString &storedHash, const QString &password);
    static bool isHash(const QString &stored);
    // The stored text keeps an empty password, in clear or as a hash (a log-on with an empty
    // password rewrites the clear form as a hash).
    static bool keepsEmptyPassword(const QString &stored);
};
