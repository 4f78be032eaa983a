/*
 * Checks a typed user code and password, both upper-cased. The configured service log-on is tried
 * first and needs no user row. Otherwise the user row is looked up, its stored password compared,
 * the user's standing checked against the clock's time number, and the link codes read. An old
 * stored password form may be upgraded to a hash. Each Result carries either a Refusal or the
 * values of the log-on.
 */
#include "shell/LogOnCheck.h"

#include "data/master/UserStanding.h"
#include "shell/SectionAccess.h"
#include "shell/StoredPassword.h"
#include "shell/UserDirectory.h"

#include <QDebug>

const QString LogOnCheck::kInvalidUser =
    QStringLiteral("Invalid User Code or Password !\r\nPlease try again.");
const QString LogOnCheck::kUserNotActive = QStringLiteral("User Not Active !");
const QString LogOnCheck::kSupplierGroup =
    QStringLiteral("Supplier Is Not Allow To Entry This Section !");

LogOnCheck::LogOnCheck(QSqlDatabase db, const ShellSettings &settings, std::function<int()> clock)
    : m_db(db), m_settings(settings), m_clock(std::move(clock)) {}

// Refusals made here point at the code field.
LogOnCheck::Result LogOnCheck::refuse(Refusal::Kind kind, const QString &text) {
    Result result;
    result.refusal = Refusal{kind, text, Refusal::Field::Code};
    return result;
}

std::optional<Refusal> LogOnCheck::refusalOf(const UserRecord &user, UserDirectory &directory,
                                             int timeNumber) {
    // The supplier-group query runs only when mayLogOnAt allows this time; otherwise barAt decides
    // from the active flag and the hours alone.
    UserStanding standing{.active = user.isActive(), .hours = user.hours};
    if (standing.mayLogOnAt(timeNumber)) {
        standing.supplierGroup = directory.isSupplierGroup(user.groupCode);
        if (!directory.lastError().isEmpty())
            return Refusal{Refusal::Kind::Error, directory.lastError()};
    }
    switch (standing.barAt(timeNumber)) {
    case UserStanding::Bar::None:
        return std::nullopt;
    case UserStanding::Bar::Inactive:
        return Refusal{Refusal::Kind::Error, kUserNotActive};
    case UserStanding::Bar::OutsideHours:
        return Refusal{Refusal::Kind::Information, SectionAccess::kTimeDenied};
    case UserStanding::Bar::SupplierGroup:
        return Refusal{Refusal::Kind::Error, kSupplierGroup};
    }
    // Reached only when barAt returns a value outside the cases above.
    return std::nullopt;
}

// The service user needs no row: when a row with its code is found, it only supplies the link kind
// and the link filter.
LogOnCheck::Result LogOnCheck::serviceLogOn(const QString &typedPassword) {
    const ServiceLogOn &service = m_settings.service;
    Result result;
    result.values.userCode = service.code.toUpper();
    result.values.passwordHash = StoredPassword::sessionHash(service.password, typedPassword);
    result.values.userName = service.name;
    result.values.groupCode = service.group;
    result.values.hours = service.hours;
    result.values.serviceSession = true;
    UserDirectory directory(m_db);
    const std::optional<UserRecord> user = directory.find(result.values.userCode);
    if (user) {
        result.values.linkKind = user->linkKind;
        result.values.linkFilter =
            LinkFilter::build(user->linkKind, directory.linkCodes(result.values.userCode));
    }
    return result;
}

LogOnCheck::Result LogOnCheck::check(const QString &code, const QString &password) {
    const QString typedCode = code.toUpper();
    const QString typedPassword = password.toUpper();
    // The service log-on is tried before the directory, so it wins over a user row with the same
    // code.
    if (m_settings.service.matches(typedCode, typedPassword))
        return serviceLogOn(typedPassword);

    UserDirectory directory(m_db);
    const std::optional<UserRecord> user = directory.find(typedCode);
    if (!directory.lastError().isEmpty())
        return refuse(Refusal::Kind::Error, directory.lastError());
    // An unknown code and a wrong password give the same text, so the message does not tell which
    // of the two failed.
    if (!user || !StoredPassword::matches(user->storedPassword, typedPassword))
        return refuse(Refusal::Kind::Error, kInvalidUser);
    // A refusal from refusalOf comes with empty log-on values.
    if (const std::optional<Refusal> refusal = refusalOf(*user, directory, m_clock()))
        return {refusal, {}};
    const QStringList links = directory.linkCodes(user->code);
    if (!directory.lastError().isEmpty())
        return refuse(Refusal::Kind::Error, directory.lastError());

    // When the configured form asks for it, the stored password is rewritten as a hash, and the
    // session hash is made from whichever stored value then stands.
    QString stored = user->storedPassword;
    if (StoredPassword::needsUpgrade(stored, m_settings.passwordForm))
        stored = upgradeStoredPassword(user->code, stored, typedPassword);

    Result result;
    result.values.passwordHash = StoredPassword::sessionHash(stored, typedPassword);
    result.values.userCode = user->code;
    result.values.userName = user->name;
    result.values.groupCode = user->groupCode;
    result.values.hours = user->hours;
    result.values.linkKind = user->linkKind;
    result.values.linkFilter = LinkFilter::build(user->linkKind, links);
    return result;
}

// The old stored value is passed to replacePassword together with the new hash; an empty hash
// skips the write, and the old value is returned whenever the row is not rewritten.
QString LogOnCheck::upgradeStoredPassword(const QString &userCode, const QString &stored,
                                          const QString &typed) {
    const QString hash = StoredPassword::encode(typed, PasswordForm::Hashed);
    UserDirectory directory(m_db);
    if (!hash.isEmpty() && directory.replacePassword(userCode, stored, hash))
        return hash;
    // The log-on stands even when the row cannot be rewritten; the next log-on tries again.
    qWarning().noquote() << "Cannot store the password of user" << userCode
                         << "as a hash:" << directory.lastError();
    return stored;
}
