#pragma once

#include <QVariant>

// The hours during which a user may work, as time numbers. A start later than the end is a
// night shift: the hours run past midnight into the next morning.
struct WorkingHours {
    static constexpr int kDayStart = 1010; // 00:00
    static constexpr int kDayEnd = 3369;   // 23:59

    int start = kDayStart;
    int end = kDayEnd;

    bool allows(int timeNumber) const;

    // From the time of day of a user's M_DATEFROM and M_DATETO; a user without either works
    // all day.
    static WorkingHours fromUserTimes(const QVariant &from, const QVariant &to);
};
