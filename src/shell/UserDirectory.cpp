#include "shell/UserDirectory.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

std::optional<UserRecord> UserDirectory::find(const QString &userCode) {
    m_lastError.clear();
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT M_CODE, M_DESC, M_PASSWORD, M_ACTIVE, M_USERGROUP, "
                                 "M_DATEFROM, M_DATETO, M_LINK, M_PHOTO FROM MAS_USER "
                                 "WHERE M_CODE = ?"));
    query.addBindValue(userCode);
    if (!query.exec()) {
        m_lastError = query.lastError().text();
        return std::nullopt;
    }
    if (!query.next())
        return std::nullopt;
    UserRecord user;
    user.code = query.value(0).toString();
    user.name = query.value(1).toString();
    user.storedPassword = query.value(2).toString();
    user.active = query.value(3).toString();
    user.groupCode = query.value(4).toString();
    user.hours = WorkingHours::fromUserTimes(query.value(5), query.value(6));
    user.linkKind = query.value(7).toInt();
    user.photo = query.value(8).toByteArray();
    return user;
}

QStringList UserDirectory::linkCodes(const QString &userCode) {
    m_lastError.clear();
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral(
        "SELECT M_CODE FROM MAS_USER_LINK WHERE M_USER = ? ORDER BY M_LINK, M_CODE"));
    query.addBindValue(userCode);
    QStringList codes;
    if (!query.exec()) {
        m_lastError = query.lastError().text();
        return codes;
    }
    while (query.next())
        codes << query.value(0).toString();
    return codes;
}

bool UserDirectory::isSupplierGroup(const QString &groupCode) {
    m_lastError.clear();
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT M_SUPPLIER FROM MAS_USERGROUP WHERE M_CODE = ?"));
    query.addBindValue(groupCode);
    if (!query.exec()) {
        m_lastError = query.lastError().text();
        return false;
    }
    return query.next() && query.value(0).toString() == QLatin1String("T");
}

bool UserDirectory::replacePassword(const QString &userCode, const QString &expected,
                                    const QString &replacement) {
    m_lastError.clear();
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral(
        "UPDATE MAS_USER SET M_PASSWORD = ? WHERE M_CODE = ? AND COALESCE(M_PASSWORD, '') = ?"));
    query.addBindValue(replacement);
    query.addBindValue(userCode);
    query.addBindValue(expected);
    if (query.exec())
        return true;
    m_lastError = query.lastError().text();
    return false;
}

bool UserDirectory::storePassword(const QString &userCode, const QString &stored) {
    m_lastError.clear();
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("UPDATE MAS_USER SET M_PASSWORD = ? WHERE M_CODE = ?"));
    query.addBindValue(stored);
    query.addBindValue(userCode);
    if (query.exec())
        return true;
    m_lastError = query.lastError().text();
    return false;
}
