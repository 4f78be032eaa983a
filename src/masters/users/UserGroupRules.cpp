#include "masters/users/UserGroupRules.h"

#include "columns/MAS_USERGROUP.h"
#include "core/Messages.h"
#include "data/SqlRunner.h"
#include "data/master/MasterFile.h"
#include "masters/users/RateEntry.h"

UserGroupRules::UserGroupRules(MasterFile &file, const RunningConfig &config,
                               RightsKeeper::Session session)
    : m_file(file), m_session(std::move(session)) {
    roundRatesOnEntry(file.table(), {MAS_USERGROUP::M_DISCOUNT}, config);
    // Delete checks run inside the delete's transaction: the rows go with the group or not at all.
    file.addDeleteCheck([this](Table &) { return deleteDependants(); });
    file.table().onBeforePost([this](Table &group) { return keepsWayIn(group); });
}

// A group made a supplier group takes its users' log-on away.
bool UserGroupRules::keepsWayIn(Table &group) {
    SqlRunner sql(group.database(), m_file.messages());
    return RightsKeeper(sql, m_file.messages(), m_session)
        .groupMayChange(group.text(MAS_USERGROUP::M_CODE),
                        group.text(MAS_USERGROUP::M_SUPPLIER) == QLatin1String("T"));
}

bool UserGroupRules::deleteDependants() {
    SqlRunner sql(m_file.table().database(), m_file.messages());
    const QString group = m_file.table().text(MAS_USERGROUP::M_CODE);
    return RightsKeeper(sql, m_file.messages(), m_session).groupMayGo(group) &&
           sql.run(QStringLiteral("DELETE FROM MAS_USERGROUPACCESS WHERE M_CODE = ?"), {group}) &&
           sql.run(QStringLiteral("DELETE FROM MAS_USER_PRICELEVEL WHERE M_USER = ?"), {group});
}
