#pragma once

#include <QString>

class Messages;
class SqlRunner;

// Keeps a way into the rights editor. A change of the users or groups is refused when it would
// take "Group Access" or "Allow To Change All Maintenance Files" from the logged-on user, or
// leave no active user whose group holds both. The built-in service log-on is never refused:
// it is the way back in when all else failed.
class RightsKeeper {
public:
    static const QString kOwnSaveDenied;    // "Save Denied !\r\nYou would lose ..."
    static const QString kOwnDeleteDenied;  // "Delete Denied !\r\nYou would lose ..."
    static const QString kLastSaveDenied;   // "Save Denied !\r\nNo user could ..."
    static const QString kLastDeleteDenied; // "Delete Denied !\r\nNo user could ..."

    struct Session {
        QString userCode;
        QString groupCode;
        bool serviceSession = false;
    };

    RightsKeeper(SqlRunner &sql, Messages &messages, Session session);

    // Each is true when the change keeps the way in; otherwise the refusal is shown (a failed
    // read is shown with the engine's text) and false returned.
    bool groupMayGo(const QString &group);
    bool userMayChange(const QString &user, const QString &group, bool active);
    bool userMayGo(const QString &user);

private:
    struct Change {
        QString user;        // the user changed or deleted, or empty
        QString group;       // the user's group after the change, empty when deleted
        bool active = false; // the user may still log on after the change
        QString goneGroup;   // the group deleted, or empty
    };
    bool keepsWayIn(const Change &change, bool deleting);

    SqlRunner &m_sql;
    Messages &m_messages;
    Session m_session;
};
