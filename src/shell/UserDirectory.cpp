/*
 * Reads and writes MAS_USER and its link and group tables with a fresh SqlRunner per call on the
 * stored connection. Each call overwrites m_lastError, so lastError() reports only the latest
 * call.
 */
#include "shell/UserDirectory.h"

#include "data/SqlRunner.h"

#include <QVariant>

std::optional<UserRecord> UserDirectory::find(const QString &userCode) {
    SqlRunner sql(m_db);
    const SqlRow row = sql.firstRow(QStringLiteral("SELECT M_CODE, M_DESC, M_PASSWORD, M_ACTIVE, "
                                                   "M_USERGROUP, M_DATEFROM, M_DATETO, M_LINK, "
                                                   "M_PHOTO FROM MAS_USER WHERE M_CODE = ?"),
                                    {userCode});
    m_lastError = sql.lastErrorText();
    // lastError() has already been set from this call, so a caller can check it after a nullopt.
    if (!row.found)
        return std::nullopt;
    UserRecord user;
    user.code = row.value(0).toString();
    user.name = row.value(1).toString();
    user.storedPassword = row.value(2).toString();
    user.active = row.value(3).toString();
    user.groupCode = row.value(4).toString();
    user.hours = WorkingHours::fromUserTimes(row.value(5), row.value(6));
    // A null or non-numeric M_LINK becomes 0 through QVariant::toInt.
    user.linkKind = row.value(7).toInt();
    user.photo = row.value(8).toByteArray();
    return user;
}

QStringList UserDirectory::linkCodes(const QString &userCode) {
    SqlRunner sql(m_db);
    // ok is not consulted here; callers see a failure only through lastError().
    bool ok = false;
    const QStringList codes = sql.column(
        QStringLiteral("SELECT M_CODE FROM MAS_USER_LINK WHERE M_USER = ? ORDER BY M_LINK, M_CODE"),
        {userCode}, &ok);
    m_lastError = sql.lastErrorText();
    return codes;
}

bool UserDirectory::isSupplierGroup(const QString &groupCode) {
    SqlRunner sql(m_db);
    const SqlRow row = sql.firstRow(
        QStringLiteral("SELECT M_SUPPLIER FROM MAS_USERGROUP WHERE M_CODE = ?"), {groupCode});
    m_lastError = sql.lastErrorText();
    // A group with no row counts as not a supplier group.
    return row.found && row.value(0).toString() == QLatin1String("T");
}

bool UserDirectory::replacePassword(const QString &userCode, const QString &expected,
                                    const QString &replacement) {
    // COALESCE lets an expected empty string match a NULL password, so a user who never had one
    // can still be given one.
    return run(QStringLiteral("UPDATE MAS_USER SET M_PASSWORD = ? WHERE M_CODE = ? "
                              "AND COALESCE(M_PASSWORD, '') = ?"),
               {replacement, userCode, expected});
}

bool UserDirectory::storePassword(const QString &userCode, const QString &stored) {
    return run(QStringLiteral("UPDATE MAS_USER SET M_PASSWORD = ? WHERE M_CODE = ?"),
               {stored, userCode});
}

// Returns the runner's result and keeps its error text for lastError().
bool UserDirectory::run(const QString &statement, const QVariantList &values) {
    SqlRunner sql(m_db);
    const bool ok = sql.run(statement, values);
    m_lastError = sql.lastErrorText();
    return ok;
}
