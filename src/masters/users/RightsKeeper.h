#pragma once

#include "data/master/UserStanding.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>

class Messages;
class SqlRunner;

// Keeps a way into the rights editor. A change of the users, groups or rights is refused when it
// would take "Group Access" or "Allow To Change All Maintenance Files" from the logged-on user,
// or leave no user holding both who could log on. Both are judged on what is stored with the
// change made: the user's group as it stands (not the session's), and every check of the
// log-on (active, hours of work now, supplier group). The built-in service log-on is never
// refused: it is the way back in when all else failed.
class RightsKeeper {
public:
    static const QString kOwnSaveDenied;    // "Save Denied !\r\nYou would lose ..."
    static const QString kOwnDeleteDenied;  // "Delete Denied !\r\nYou would lose ..."
    static const QString kLastSaveDenied;   // "Save Denied !\r\nNo user could ..."
    static const QString kLastDeleteDenied; // "Delete Denied !\r\nNo user could ..."

    struct Session {
        QString userCode;
        bool serviceSession = false;
    };

    RightsKeeper(SqlRunner &sql, Messages &messages, Session session);

    // Each is true when the change keeps the way in; otherwise the refusal is shown (a failed
    // read is shown with the engine's text) and false returned.
    bool groupMayGo(const QString &group);
    bool groupMayChange(const QString &group, bool supplier);
    // The rights editor's save: the group will hold exactly these rights.
    bool rightsMayChange(const QString &group, const QSet<QString> &rights);
    bool userMayChange(const QString &user, const QString &group, const UserStanding &standing);
    bool userMayGo(const QString &user);

private:
    struct StoredUser {
        QString group;
        UserStanding standing; // without the group's supplier flag
    };
    // Users, supplier groups and the groups holding both editor rights, as stored.
    struct Office {
        QHash<QString, StoredUser> users;
        QSet<QString> supplierGroups;
        QSet<QString> editorGroups;

        // The users who could log on now and open and save the rights editor.
        QSet<QString> editors(int timeNumber) const;
    };
    bool read(Office *office);
    bool keepsWayIn(const std::function<void(Office &)> &change, bool deleting);

    SqlRunner &m_sql;
    Messages &m_messages;
    Session m_session;
};
