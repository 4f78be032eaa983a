#pragma once

#include "core/TimeNumber.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <functional>

class Messages;
struct LogOnValues;

// The section access check every window applies: the log-on group's rights (MAS_USERGROUPACCESS,
// read through the shell's connection and kept in memory until the next refresh) and the user's
// hours of work.
class SectionAccess {
public:
    static const QString kLevelDenied;
    static const QString kTimeDenied;

    SectionAccess(QSqlDatabase db, const LogOnValues &logOn, Messages &messages,
                  std::function<int()> clock = currentTimeNumber);

    // Re-reads the access rows; false with errorText() when they cannot be read (the rows read
    // before stay in force).
    bool refreshRights();
    QString errorText() const { return m_errorText; }

    // The row (log-on group, access code) exists; both compared exactly.
    bool hasRight(const QString &accessCode) const;
    // The rights part of the section check: hasRight, or one of the user, user-group and
    // group-access sections for the service log-on's session.
    bool passesLevel(const QString &accessCode) const;
    // Rights, then hours, each refusal with its message.
    bool checkSection(const QString &accessCode);
    // The hours part alone, with its message.
    bool checkTime();

    // USERGR, GROUPA, USERXX: always open to the service log-on.
    static bool isServiceSection(const QString &accessCode);

private:
    QSqlDatabase m_db;
    const LogOnValues &m_logOn;
    Messages &m_messages;
    std::function<int()> m_clock;
    QHash<QString, QSet<QString>> m_rightsByGroup;
    QString m_errorText;
};
