#pragma once

#include "data/master/WorkingHours.h"
#include "shell/StoredPassword.h"

#include <QList>
#include <QString>

#include <utility>

class IniFile;

// The built-in service log-on for the chain's support staff. Kept in Register.ini [SERVICE]
// (LOGON_CODE, LOGON_PASSWORD, LOGON_NAME, LOGON_GROUP, LOGON_START, LOGON_END) so a chain can
// change it; the password may be given as an Argon2id hash.
struct ServiceLogOn {
    static const QString kSection; // "SERVICE"

    QString code = QStringLiteral("WREN");
    QString password = QStringLiteral("MARLOW");
    QString name = QStringLiteral("WREN SUPPORT");
    QString group = QStringLiteral("ZKWQMV");
    WorkingHours hours{1010, 9999};

    // Codes and passwords are typed in upper case; a clear setting is compared the same way.
    // An empty code switches the service log-on off.
    bool matches(const QString &code, const QString &password) const;
    bool matchesPassword(const QString &password) const;
    // The Register.ini keys and the values in force, as written out so the log-on is seen.
    QList<std::pair<QString, QString>> keys() const;
    // One line for whoever installs: the log-on is on and how to change or end it.
    QString notice() const;
};

// The shell's own settings of Register.ini: the service log-on and, in [SECURITY]
// PASSWORD_FORM, how passwords are stored ("HASH", the default, or "CLEAR").
struct ShellSettings {
    ServiceLogOn service;
    PasswordForm passwordForm = PasswordForm::Hashed;

    static ShellSettings read(const IniFile &registerIni);
    // One line for the start-up log; never holds a password.
    QString passwordFormDescription() const;
};
