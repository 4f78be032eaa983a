/*
 * Enforces the user file's rules through hooks it registers on the table and master file at
 * construction. A new row gets defaults and, while the group filter is on, that group. A save runs
 * three checks in order: the rights check through RightsKeeper, then the no-password question,
 * then the hashing of a typed password. It stops at the first refusal. The typed password lives
 * only in this object, from setTypedPassword until the post, a cancel or a move to another record.
 */
#include "masters/users/UserRules.h"

#include "columns/MAS_USER.h"
#include "core/DateTimeFormat.h"
#include "core/Messages.h"
#include "core/PasswordHash.h"
#include "data/SqlRunner.h"
#include "data/master/MasterFile.h"
#include "data/master/PictureFile.h"
#include "masters/users/RateEntry.h"

const QString UserRules::kPasswordDenied =
    QStringLiteral("Password Denied !\r\nUser Not Allow To Change Other User's Password.");
const QString UserRules::kNoPassword = QStringLiteral("This user has no password. Save anyway ?");
const QString UserRules::kSchemaRate = QStringLiteral("S");

UserRules::UserRules(MasterFile &file, const RunningConfig &config, Session session,
                     qint64 photoByteLimit)
    : m_file(file), m_session(std::move(session)), m_photoByteLimit(photoByteLimit) {
    Table &table = file.table();
    roundRatesOnEntry(table, {MAS_USER::M_COMMISSION}, config);
    table.onAfterInsert([this](Table &user) {
        // A new row's defaults are sex F, drawer N, active, commission type N with zero
        // commission, link kind 0, and hours from 00:00 to 23:59.
        user.setValue(MAS_USER::M_BIRTHDAY, QDateTime(QDate(2080, 1, 1), QTime(0, 0)));
        user.setValue(MAS_USER::M_SEX, QStringLiteral("F"));
        user.setValue(MAS_USER::M_DRAWER, QStringLiteral("N"));
        user.setValue(MAS_USER::M_ACTIVE, QStringLiteral("T"));
        user.setValue(MAS_USER::M_COMMTYPE, QStringLiteral("N"));
        user.setValue(MAS_USER::M_DATEFROM, timeOfDay(QTime(0, 0)));
        user.setValue(MAS_USER::M_DATETO, timeOfDay(QTime(23, 59)));
        user.setValue(MAS_USER::M_COMMISSION, 0.0);
        user.setValue(MAS_USER::M_LINK, 0);
        if (!m_filterGroup.isEmpty())
            user.setValue(MAS_USER::M_USERGROUP, m_filterGroup);
    });
    table.onBeforePost([this](Table &user) {
        // The checks short-circuit, so hashing runs only after the rights check and the question
        // have both passed. A refused save never stores a password.
        return keepsWayIn(user) && passwordlessConfirmed(user) && storeTypedPassword(user);
    });
    // A cancel, a successful post, or a move to another record while not editing drops the typed
    // password, so it never lands on a different user.
    table.onAfterCancel([this](Table &) { m_typedPassword.clear(); });
    table.onPosted([this](Table &) { m_typedPassword.clear(); });
    QObject::connect(&table, &Table::currentChanged, &table, [this] {
        if (!m_file.table().isEditing())
            m_typedPassword.clear();
    });
    file.addDeleteCheck([this](Table &) { return deleteLinks(); });
}

void UserRules::setGroupFilter(bool ticked, const QString &groupCode) {
    // Unticked, or ticked with an empty code, clears the filter. Ticked with "G1", it binds
    // "M_USERGROUP = ?" to G1.
    m_filterGroup = ticked ? groupCode : QString();
    m_file.table().setFilter(m_filterGroup.isEmpty()
                                 ? BoundSql{}
                                 : BoundSql{QStringLiteral("M_USERGROUP = ?"), {m_filterGroup}});
}

bool UserRules::setTypedPassword(const QString &typed) {
    // Kept before the record goes into edit, whose notices would otherwise forget it.
    m_typedPassword = typed.toUpper();
    Table &table = m_file.table();
    // A record already in edit counts as success. If edit() fails, the password is dropped and the
    // call returns false.
    if (table.isEditing() || table.edit())
        return true;
    m_typedPassword.clear();
    return false;
}

// Before the transaction: hashing is slow by design and never holds the store locked.
bool UserRules::storeTypedPassword(Table &user) {
    if (m_typedPassword.isEmpty())
        return true;
    // The record's code is trimmed before it is compared with the logged-on user's code.
    const bool ownPassword = user.text(MAS_USER::M_CODE).trimmed() == m_session.userCode;
    // The change right is checked only when editing someone else's record. On insert, or on one's
    // own record, no right is needed.
    if (user.state() == Table::State::Edit && !ownPassword &&
        !m_session.hasRight(MasterFile::kChangeRight)) {
        m_file.messages().error(kPasswordDenied);
        return false;
    }
    const QString stored = m_session.encodePassword(m_typedPassword);
    // An empty result means hashing failed, and the save is refused rather than storing nothing.
    if (stored.isEmpty()) {
        m_file.messages().error(QStringLiteral("Password Not Stored !\r\nIt could not be hashed."));
        return false;
    }
    // Whether the hash can be written decides whether the save goes on.
    return user.setValue(MAS_USER::M_PASSWORD, stored);
}

RightsKeeper UserRules::keeper(SqlRunner &sql) const {
    // Passes RightsKeeper only the session's user code and service flag.
    return RightsKeeper(sql, m_file.messages(), {m_session.userCode, m_session.serviceSession});
}

// A new user takes nobody's rights away; an edited one may leave its group, stop being active
// or change its hours.
bool UserRules::keepsWayIn(Table &user) {
    if (user.state() != Table::State::Edit)
        return true;
    SqlRunner sql(user.database(), m_file.messages());
    // A user counts as active only when M_ACTIVE is "T". The working hours come from the row's
    // from and to times.
    const UserStanding standing{.active = user.text(MAS_USER::M_ACTIVE) == QLatin1String("T"),
                                .hours =
                                    WorkingHours::fromUserTimes(user.value(MAS_USER::M_DATEFROM),
                                                                user.value(MAS_USER::M_DATETO))};
    return keeper(sql).userMayChange(user.text(MAS_USER::M_CODE).trimmed(),
                                     user.text(MAS_USER::M_USERGROUP), standing);
}

// An empty password is a valid one, so such a user logs on with the code alone.
bool UserRules::passwordlessConfirmed(Table &user) {
    // The question comes up only when no password was typed and PasswordHash treats the stored
    // value as empty.
    if (!m_typedPassword.isEmpty() ||
        !PasswordHash::keepsEmptyPassword(user.text(MAS_USER::M_PASSWORD)))
        return true;
    return m_file.messages().confirm(kNoPassword);
}

bool UserRules::linkKindChangeable() {
    Table &table = m_file.table();
    // With no record, or a new one, no link rows can exist, so the kind may change.
    if (table.isEmpty() || table.state() == Table::State::Insert)
        return true;
    SqlRunner sql(table.database(), m_file.messages());
    const SqlRow row =
        sql.firstRow(QStringLiteral("SELECT COUNT(*) FROM MAS_USER_LINK WHERE M_USER = ?"),
                     {table.text(MAS_USER::M_CODE)});
    // A failed count also reads as not changeable, so the kind stays fixed whenever its links
    // cannot be counted.
    return row.ok && row.value(0).toInt() == 0;
}

bool UserRules::showsSchemaLink() const {
    // This is true only for commission type "S".
    return m_file.table().text(MAS_USER::M_COMMTYPE) == kSchemaRate;
}

bool UserRules::deleteLinks() {
    SqlRunner sql(m_file.table().database(), m_file.messages());
    // RightsKeeper is asked first, and its refusal stops the delete before any link row is
    // removed.
    return keeper(sql).userMayGo(m_file.table().text(MAS_USER::M_CODE).trimmed()) &&
           sql.run(QStringLiteral("DELETE FROM MAS_USER_LINK WHERE M_USER = ?"),
                   {m_file.table().text(MAS_USER::M_CODE)});
}

bool UserRules::loadPhoto(const QString &path) {
    return PictureFile::load(m_file.table(), MAS_USER::M_PHOTO, path, m_photoByteLimit,
                             m_file.messages());
}

bool UserRules::clearPhoto() {
    return PictureFile::clear(m_file.table(), MAS_USER::M_PHOTO);
}
