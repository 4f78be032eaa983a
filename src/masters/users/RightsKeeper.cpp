#include "masters/users/RightsKeeper.h"

#include "core/Messages.h"
#include "data/SqlRunner.h"
#include "masters/users/GroupRights.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace {

const QString kEditorRights = QStringLiteral("\"Group Access\" and \"Allow To Change All "
                                             "Maintenance Files\"");

QString ownText(const QString &denied) {
    return denied + QStringLiteral("\r\nYou would lose ") + kEditorRights +
           QStringLiteral(",\r\nand could not change the rights again.");
}

QString lastText(const QString &denied) {
    return denied + QStringLiteral("\r\nNo active user would keep ") + kEditorRights +
           QStringLiteral(",\r\nand nobody could change the rights again.");
}

} // namespace

const QString RightsKeeper::kOwnSaveDenied = ownText(QStringLiteral("Save Denied !"));
const QString RightsKeeper::kOwnDeleteDenied = ownText(QStringLiteral("Delete Denied !"));
const QString RightsKeeper::kLastSaveDenied = lastText(QStringLiteral("Save Denied !"));
const QString RightsKeeper::kLastDeleteDenied = lastText(QStringLiteral("Delete Denied !"));

RightsKeeper::RightsKeeper(SqlRunner &sql, Messages &messages, Session session)
    : m_sql(sql), m_messages(messages), m_session(std::move(session)) {}

bool RightsKeeper::groupMayGo(const QString &group) {
    return keepsWayIn({.goneGroup = group}, true);
}

bool RightsKeeper::userMayChange(const QString &user, const QString &group, bool active) {
    return keepsWayIn({.user = user, .group = group, .active = active}, false);
}

bool RightsKeeper::userMayGo(const QString &user) {
    return keepsWayIn({.user = user}, true);
}

bool RightsKeeper::keepsWayIn(const Change &change, bool deleting) {
    if (m_session.serviceSession)
        return true;
    const QStringList rights = GroupRights::editorRights();
    bool ok = true;
    // The users and groups live in two databases the connection reaches alike; both are read
    // whole (a few rows each) rather than joined.
    const QStringList editorGroups =
        m_sql.column(QStringLiteral("SELECT M_CODE FROM MAS_USERGROUPACCESS WHERE M_ACCESS IN "
                                    "(?, ?) GROUP BY M_CODE HAVING COUNT(DISTINCT M_ACCESS) = 2"),
                     {rights.at(0), rights.at(1)}, &ok);
    QHash<QString, QString> activeUsers; // code -> group
    ok = ok && m_sql.forEachRow(
                   QStringLiteral("SELECT M_CODE, M_USERGROUP FROM MAS_USER WHERE M_ACTIVE = 'T'"),
                   {}, [&activeUsers](const QSqlQuery &row) {
                       activeUsers.insert(row.value(0).toString().trimmed(),
                                          row.value(1).toString().trimmed());
                   });
    if (!ok) {
        m_messages.error(m_sql.lastErrorText());
        return false;
    }
    QSet<QString> editorsBefore;
    for (const QString &group : editorGroups)
        editorsBefore.insert(group.trimmed());
    QSet<QString> editorsAfter = editorsBefore;
    editorsAfter.remove(change.goneGroup.trimmed());
    QHash<QString, QString> usersAfter = activeUsers;
    if (!change.user.isEmpty()) {
        usersAfter.remove(change.user);
        if (change.active && !change.group.isEmpty())
            usersAfter.insert(change.user, change.group.trimmed());
    }
    const auto anyEditor = [](const QHash<QString, QString> &users, const QSet<QString> &groups) {
        for (const QString &group : users) {
            if (groups.contains(group))
                return true;
        }
        return false;
    };
    const bool ownBefore = editorsBefore.contains(activeUsers.value(m_session.userCode));
    const bool ownAfter = editorsAfter.contains(usersAfter.value(m_session.userCode));
    if (ownBefore && !ownAfter) {
        m_messages.information(deleting ? kOwnDeleteDenied : kOwnSaveDenied);
        return false;
    }
    if (anyEditor(activeUsers, editorsBefore) && !anyEditor(usersAfter, editorsAfter)) {
        m_messages.information(deleting ? kLastDeleteDenied : kLastSaveDenied);
        return false;
    }
    return true;
}
