#pragma once

#include "data/master/WorkingHours.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// One MAS_USER row as log-on and password changes need it.
struct UserRecord {
    QString code;
    QString name;
    QString storedPassword;
    QString active;
    QString groupCode;
    WorkingHours hours;
    int linkKind = 0;
    QByteArray photo;

    bool isActive() const { return active == QLatin1String("T"); }
};

// The user, link and group rows of a log-on, read through the caller's connection. A failed
// statement leaves the engine's text in lastError().
class UserDirectory {
public:
    explicit UserDirectory(QSqlDatabase db) : m_db(db) {}

    // Exact, case-sensitive match on M_CODE.
    std::optional<UserRecord> find(const QString &userCode);
    // The M_CODE of each MAS_USER_LINK row of the user, in key order.
    QStringList linkCodes(const QString &userCode);
    // MAS_USERGROUP.M_SUPPLIER is "T".
    bool isSupplierGroup(const QString &groupCode);
    // Replaces the stored password only when it is still `expected`, so a change made meanwhile
    // at another workstation is never overwritten by a log-on's rewrite.
    bool replacePassword(const QString &userCode, const QString &expected,
                         const QString &replacement);
    bool storePassword(const QString &userCode, const QString &stored);

    QString lastError() const { return m_lastError; }

private:
    bool run(const QString &statement, const QVariantList &values);

    QSqlDatabase m_db;
    QString m_lastError;
};
