/*
 * Reads the service log-on and the password form from Register.ini, and checks typed log-ons
 * against the service log-on. Each key falls back to the value the struct already holds, so a
 * missing key keeps the built-in one. keys() lists the same six names with the values in force.
 */
#include "shell/ShellSettings.h"

#include "core/IniFile.h"
#include "core/PasswordHash.h"

namespace {

// A reference to ServiceLogOn::kSection, so the section name is spelled once.
const QString &serviceSection = ServiceLogOn::kSection;
const QString securitySection = QStringLiteral("SECURITY");

} // namespace

const QString ServiceLogOn::kSection = QStringLiteral("SERVICE");

QList<std::pair<QString, QString>> ServiceLogOn::keys() const {
    return {{QStringLiteral("LOGON_CODE"), code},
            {QStringLiteral("LOGON_PASSWORD"), password},
            {QStringLiteral("LOGON_NAME"), name},
            {QStringLiteral("LOGON_GROUP"), group},
            {QStringLiteral("LOGON_START"), QString::number(hours.start)},
            {QStringLiteral("LOGON_END"), QString::number(hours.end)}};
}

QString ServiceLogOn::notice() const {
    if (code.isEmpty())
        return QStringLiteral("The service log-on is disabled (Register.ini [SERVICE] "
                              "LOGON_CODE is empty).");
    return QStringLiteral("The service log-on %1 is enabled: change its password in Register.ini "
                          "[SERVICE] LOGON_PASSWORD (an Argon2id hash is accepted), or disable it "
                          "with an empty LOGON_CODE=.")
        .arg(code);
}

bool ServiceLogOn::matches(const QString &typedCode, const QString &typedPassword) const {
    // An empty code refuses every log-on, even one typed empty. The code is compared upper-cased
    // on both sides.
    return !code.isEmpty() && typedCode.toUpper() == code.toUpper() &&
           matchesPassword(typedPassword);
}

bool ServiceLogOn::matchesPassword(const QString &typedPassword) const {
    const QString typed = typedPassword.toUpper();
    // A hashed setting is verified against the upper-cased input, so the hash must be made from
    // the upper-case password. A clear setting is upper-cased too, so a lower-case value in the
    // file still matches.
    if (PasswordHash::isHash(password))
        return PasswordHash::verify(password, typed);
    return password.toUpper() == typed;
}

ShellSettings ShellSettings::read(const IniFile &registerIni) {
    ShellSettings settings;
    ServiceLogOn &service = settings.service;
    service.code = registerIni.value(serviceSection, QStringLiteral("LOGON_CODE"), service.code);
    service.password =
        registerIni.value(serviceSection, QStringLiteral("LOGON_PASSWORD"), service.password);
    service.name = registerIni.value(serviceSection, QStringLiteral("LOGON_NAME"), service.name);
    service.group = registerIni.value(serviceSection, QStringLiteral("LOGON_GROUP"), service.group);
    service.hours.start =
        registerIni.intValue(serviceSection, QStringLiteral("LOGON_START"), service.hours.start);
    service.hours.end =
        registerIni.intValue(serviceSection, QStringLiteral("LOGON_END"), service.hours.end);
    const QString form = registerIni.value(securitySection, QStringLiteral("PASSWORD_FORM"));
    // Only CLEAR, in any case, switches to clear text; any other value keeps hashing.
    if (form.compare(QLatin1String("CLEAR"), Qt::CaseInsensitive) == 0)
        settings.passwordForm = PasswordForm::Clear;
    return settings;
}

QString ShellSettings::passwordFormDescription() const {
    return passwordForm == PasswordForm::Clear
               ? QStringLiteral("Passwords are stored in clear text for terminals that read them "
                                "([SECURITY] PASSWORD_FORM=CLEAR)")
               : QStringLiteral("Passwords are stored as Argon2id hashes");
}
