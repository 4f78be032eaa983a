#pragma once

#include "masters/users/RightsKeeper.h"

#include <QDateTime>
#include <QString>

#include <functional>

class MasterFile;
class SqlRunner;
class Table;
struct RunningConfig;

// The user file's own rules: a new user's defaults, the group filter of the browse page, the
// password (typed into a box of its own, stored in the installation's form and never shown),
// the link kind that is fixed while links exist, and a deleted user's links. A user saved
// without a password is asked about first; no change may lock the office out of the rights
// editor.
class UserRules {
public:
    static const QString kPasswordDenied;
    static const QString kNoPassword; // "This user has no password. Save anyway ?"
    // The commission type whose schema link is shown.
    static const QString kSchemaRate; // "S"

    // Who is logged on and what the group may do; how a typed password is stored.
    struct Session {
        QString userCode;
        std::function<bool(const QString &accessCode)> hasRight;
        std::function<QString(const QString &typed)> encodePassword;
        bool serviceSession = false;
    };

    // `photoByteLimit`: Setup.ini [GENERAL] USER_FILESIZE as bytes.
    UserRules(MasterFile &file, const RunningConfig &config, Session session,
              qint64 photoByteLimit);

    // The filter bar: ticked with a group, only that group's users are listed and a new user
    // joins it.
    void setGroupFilter(bool ticked, const QString &groupCode);
    bool filtersGroup() const { return !m_filterGroup.isEmpty(); }

    // A password typed for the current user, upper-cased; the record goes into edit. It is
    // stored with the record's post and forgotten when the record is cancelled or left.
    bool setTypedPassword(const QString &typed);
    bool hasTypedPassword() const { return !m_typedPassword.isEmpty(); }

    // The link kind may change only while the user has no link rows.
    bool linkKindChangeable();
    bool showsSchemaLink() const;

    // The user's photo from a bitmap file, refused above the size limit; the post saves it.
    bool loadPhoto(const QString &path);
    bool clearPhoto();

private:
    bool storeTypedPassword(Table &user);
    bool keepsWayIn(Table &user);
    bool passwordlessConfirmed(Table &user);
    RightsKeeper keeper(SqlRunner &sql) const;
    bool deleteLinks();

    MasterFile &m_file;
    Session m_session;
    QString m_filterGroup;
    QString m_typedPassword;
    qint64 m_photoByteLimit;
};
