/*
 * Decides whether the logged-on group may open a section and whether the user's hours allow it
 * now. refreshRights() loads MAS_USERGROUPACCESS into a map from group to access codes, which
 * hasRight() consults. The group is taken from the log-on values at each call, so a changed group
 * needs no refresh. checkSection() runs the rights test before the hours test and shows only the
 * first refusal.
 */
#include "shell/SectionAccess.h"

#include "core/Messages.h"
#include "data/SqlRunner.h"
#include "shell/LogOnValues.h"

#include <QSqlQuery>
#include <QVariant>

const QString SectionAccess::kLevelDenied =
    QStringLiteral("Access Denied !\r\nUser was not allow to entry this section (LEVEL).");
const QString SectionAccess::kTimeDenied =
    QStringLiteral("Access Denied !\r\nUser was not allow to entry this section (TIME).");

SectionAccess::SectionAccess(QSqlDatabase db, const LogOnValues &logOn, Messages &messages,
                             std::function<int()> clock)
    : m_db(db), m_logOn(logOn), m_messages(messages), m_clock(std::move(clock)) {}

bool SectionAccess::refreshRights() {
    SqlRunner sql(m_db);
    // Built in a local map and moved in only after every row has been read.
    QHash<QString, QSet<QString>> rights;
    if (!sql.forEachRow(QStringLiteral("SELECT M_CODE, M_ACCESS FROM MAS_USERGROUPACCESS"), {},
                        [&rights](const QSqlQuery &query) {
                            // M_CODE is the group and M_ACCESS the access code; duplicate rows
                            // collapse in the set.
                            rights[query.value(0).toString()].insert(query.value(1).toString());
                        })) {
        m_errorText = sql.lastErrorText();
        return false;
    }
    m_rightsByGroup = std::move(rights);
    m_errorText.clear();
    return true;
}

bool SectionAccess::hasRight(const QString &accessCode) const {
    const auto group = m_rightsByGroup.constFind(m_logOn.groupCode);
    // A group with no rows has no rights at all.
    return group != m_rightsByGroup.constEnd() && group->contains(accessCode);
}

bool SectionAccess::isServiceSection(const QString &accessCode) {
    return accessCode == QLatin1String("USERGR") || accessCode == QLatin1String("GROUPA") ||
           accessCode == QLatin1String("USERXX");
}

bool SectionAccess::passesLevel(const QString &accessCode) const {
    // The service session reaches the three service sections even when its group has no rows for
    // them.
    return hasRight(accessCode) || (m_logOn.serviceSession && isServiceSection(accessCode));
}

bool SectionAccess::checkSection(const QString &accessCode) {
    if (!passesLevel(accessCode)) {
        m_messages.information(kLevelDenied);
        return false;
    }
    return checkTime();
}

bool SectionAccess::checkTime() {
    // The clock is read anew on each check.
    if (m_logOn.hours.allows(m_clock()))
        return true;
    m_messages.information(kTimeDenied);
    return false;
}
