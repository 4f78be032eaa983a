/*
 * Guards changes to users, groups and rights. Each public check describes its change as an edit to
 * an Office snapshot. keepsWayIn reads the stored Office, applies the edit to a copy, and compares
 * who could log on now and use the rights editor before and after. It refuses when the logged-on
 * user drops out of that set, or when a non-empty set would become empty, showing a save or delete
 * text. Nothing is written here; a service session skips the whole check.
 */
#include "masters/users/RightsKeeper.h"

#include "core/Messages.h"
#include "core/TimeNumber.h"
#include "data/SqlRunner.h"
#include "masters/users/GroupRights.h"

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

// The code is trimmed on both insert and remove, matching the trimmed codes that read() stores.
void setMember(QSet<QString> &codes, const QString &code, bool member) {
    if (member)
        codes.insert(code.trimmed());
    else
        codes.remove(code.trimmed());
}

// A group counts only when it holds every right in editorRights().
bool holdsEditorRights(const QSet<QString> &rights) {
    for (const QString &right : GroupRights::editorRights()) {
        if (!rights.contains(right))
            return false;
    }
    return true;
}

} // namespace

const QString RightsKeeper::kOwnSaveDenied = ownText(QStringLiteral("Save Denied !"));
const QString RightsKeeper::kOwnDeleteDenied = ownText(QStringLiteral("Delete Denied !"));
const QString RightsKeeper::kLastSaveDenied = lastText(QStringLiteral("Save Denied !"));
const QString RightsKeeper::kLastDeleteDenied = lastText(QStringLiteral("Delete Denied !"));

RightsKeeper::RightsKeeper(SqlRunner &sql, Messages &messages, Session session)
    : m_sql(sql), m_messages(messages), m_session(std::move(session)) {}

bool RightsKeeper::groupMayGo(const QString &group) {
    // Only the group's editor standing is removed; its users keep it as their group, but none of
    // them then counts as an editor.
    return keepsWayIn([group](Office &office) { office.editorGroups.remove(group.trimmed()); },
                      true);
}

bool RightsKeeper::groupMayChange(const QString &group, bool supplier) {
    return keepsWayIn(
        [group, supplier](Office &office) { setMember(office.supplierGroups, group, supplier); },
        false);
}

bool RightsKeeper::rightsMayChange(const QString &group, const QSet<QString> &rights) {
    // Whether the new rights hold both editor rights decides if the group is added to or removed
    // from the editor groups.
    const bool editor = holdsEditorRights(rights);
    return keepsWayIn(
        [group, editor](Office &office) { setMember(office.editorGroups, group, editor); }, false);
}

bool RightsKeeper::userMayChange(const QString &user, const QString &group,
                                 const UserStanding &standing) {
    return keepsWayIn(
        [user, group, standing](Office &office) {
            // insert replaces a stored user or adds a new one, with the group and standing the
            // change would store.
            office.users.insert(user.trimmed(), {group.trimmed(), standing});
        },
        false);
}

bool RightsKeeper::userMayGo(const QString &user) {
    return keepsWayIn([user](Office &office) { office.users.remove(user.trimmed()); }, true);
}

QSet<QString> RightsKeeper::Office::editors(int timeNumber) const {
    QSet<QString> codes;
    for (auto user = users.cbegin(); user != users.cend(); ++user) {
        // The standing is copied so its supplier flag can follow the groups as they would be after
        // the change.
        UserStanding standing = user->standing;
        standing.supplierGroup = supplierGroups.contains(user->group);
        // A user counts only when their group holds both editor rights and mayLogOnAt accepts the
        // given time. For example, a user in a group with both rights who fails mayLogOnAt now is
        // not an editor.
        if (editorGroups.contains(user->group) && standing.mayLogOnAt(timeNumber))
            codes.insert(user.key());
    }
    return codes;
}

// The users and groups live in two databases the connection reaches alike; each is read whole
// (a few rows) rather than joined.
bool RightsKeeper::read(Office *office) {
    const QStringList rights = GroupRights::editorRights();
    bool ok = false;
    // Only groups holding both rights pass. A group with just Group Access counts one distinct
    // right and is left out.
    const QStringList editorGroups =
        m_sql.column(QStringLiteral("SELECT M_CODE FROM MAS_USERGROUPACCESS WHERE M_ACCESS IN "
                                    "(?, ?) GROUP BY M_CODE HAVING COUNT(DISTINCT M_ACCESS) = 2"),
                     {rights.at(0), rights.at(1)}, &ok);
    for (const QString &group : editorGroups)
        office->editorGroups.insert(group.trimmed());
    const QStringList supplierGroups =
        ok ? m_sql.column(QStringLiteral("SELECT M_CODE FROM MAS_USERGROUP WHERE M_SUPPLIER = 'T'"),
                          {}, &ok)
           : QStringList();
    for (const QString &group : supplierGroups)
        office->supplierGroups.insert(group.trimmed());
    // The users are read only when both earlier reads succeeded. A failure may leave the Office
    // partly filled, but the caller returns false without judging it.
    return ok &&
           m_sql.forEachRow(
               QStringLiteral(
                   "SELECT M_CODE, M_USERGROUP, M_ACTIVE, M_DATEFROM, M_DATETO FROM MAS_USER"),
               {}, [office](const QSqlQuery &row) {
                   office->users.insert(
                       row.value(0).toString().trimmed(),
                       {row.value(1).toString().trimmed(),
                        {.active = row.value(2).toString() == QLatin1String("T"),
                         .hours = WorkingHours::fromUserTimes(row.value(3), row.value(4))}});
               });
}

bool RightsKeeper::keepsWayIn(const std::function<void(Office &)> &change, bool deleting) {
    // The service log-on is let through before anything is read.
    if (m_session.serviceSession)
        return true;
    Office before;
    if (!read(&before)) {
        m_messages.error(m_sql.lastErrorText());
        return false;
    }
    Office after = before;
    change(after);
    // Both sets are judged at the same moment, so hours of work cannot differ between them.
    const int now = currentTimeNumber();
    const QSet<QString> editorsBefore = before.editors(now);
    const QSet<QString> editorsAfter = after.editors(now);
    // The check on the user's own access comes first. For example, if U is the only editor and a
    // save removes Group Access from U's group, before is {U} and after is {}, so the own-loss
    // text is shown rather than the last-editor text.
    if (editorsBefore.contains(m_session.userCode) && !editorsAfter.contains(m_session.userCode)) {
        m_messages.information(deleting ? kOwnDeleteDenied : kOwnSaveDenied);
        return false;
    }
    // When no one could edit before the change, it is never refused on this ground.
    if (!editorsBefore.isEmpty() && editorsAfter.isEmpty()) {
        m_messages.information(deleting ? kLastDeleteDenied : kLastSaveDenied);
        return false;
    }
    return true;
}
