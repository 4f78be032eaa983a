#pragma once

#include <QString>

// Passwords are kept as Argon2id hashes (libsodium's crypto_pwhash_str), never as typed.
class PasswordHash {
public:
    static QString hash(const QString &password);
    static bool verify(const QString &storedHash, const QString &password);
    static bool isHash(const QString &stored);
};
