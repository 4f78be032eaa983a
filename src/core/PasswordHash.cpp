/*
 * Stores and checks passwords as libsodium Argon2id strings; every call first makes sure the
 * library started, and a failed start gives an empty hash or a failed check.
 */
#include "core/PasswordHash.h"

#include <sodium.h>

namespace {

bool sodiumReady() {
    // The static runs sodium_init only on the first call; later calls reuse that outcome.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString PasswordHash::hash(const QString &password) {
    if (!sodiumReady())
        return {};
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool PasswordHash::verify(const QString &storedHash, const QString &password) {
    if (!sodiumReady() || !isHash(storedHash))
        return false;
    const QByteArray stored = storedHash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(), quint64(utf8.size())) ==
           0;
}

bool PasswordHash::isHash(const QString &stored) {
    return stored.startsWith(QLatin1String("$argon2id$"));
}

bool PasswordHash::keepsEmptyPassword(const QString &stored) {
    // An empty text is the clear form of an empty password; anything else must be a hash that the
    // empty password verifies against.
    return stored.isEmpty() || verify(stored, QString());
}
