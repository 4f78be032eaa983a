#pragma once

#include "core/TimeNumber.h"
#include "shell/LogOnValues.h"
#include "shell/Refusal.h"
#include "shell/ShellSettings.h"

#include <QSqlDatabase>

class UserDirectory;
struct UserRecord;

#include <functional>
#include <optional>

// The checks of the log-on dialog's OK, in their order: the service log-on, code and password,
// active flag, hours of work, supplier group. A refusal names its message and the box to
// correct and changes nothing; an accepted log-on returns the new log-on values.
class LogOnCheck {
public:
    struct Result {
        std::optional<Refusal> refusal;
        LogOnValues values;

        bool accepted() const { return !refusal.has_value(); }
    };

    static const QString kInvalidUser;
    static const QString kUserNotActive;
    static const QString kSupplierGroup;

    // `db` reaches MAS_USER, MAS_USER_LINK and MAS_USERGROUP; `clock` gives the current time
    // number.
    LogOnCheck(QSqlDatabase db, const ShellSettings &settings,
               std::function<int()> clock = currentTimeNumber);

    // Code and password as typed; the boxes upper-case them, and so does this check.
    Result check(const QString &code, const QString &password);

    // What refuses a known user who typed the right password (not active, outside the hours,
    // a supplier group), with the log-on's own message; nothing when the user may work now. The
    // group is read only when nothing else refuses; a failed read refuses with the engine's text.
    static std::optional<Refusal> refusalOf(const UserRecord &user, UserDirectory &directory,
                                            int timeNumber);

private:
    Result serviceLogOn(const QString &typedPassword);
    static Result refuse(Refusal::Kind kind, const QString &text);
    // Rewrites a clear-text row as a hash once its owner has logged on with it; returns what the
    // row holds afterwards.
    QString upgradeStoredPassword(const QString &userCode, const QString &stored,
                                  const QString &typed);

    QSqlDatabase m_db;
    ShellSettings m_settings;
    std::function<int()> m_clock;
};
