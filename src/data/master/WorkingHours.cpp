/*
 * Tests a time number against a user's working hours, and builds those hours from the time of day
 * of two date-time values.
 */
#include "data/master/WorkingHours.h"

#include "core/TimeNumber.h"

#include <QDateTime>

bool WorkingHours::allows(int timeNumber) const {
    if (start <= end)
        return timeNumber >= start && timeNumber <= end;
    // A start after the end wraps past midnight, so a time is allowed from the start onward or up
    // to the end. Both ends are inclusive.
    return timeNumber >= start || timeNumber <= end;
}

WorkingHours WorkingHours::fromUserTimes(const QVariant &from, const QVariant &to) {
    const QDateTime fromTime = from.toDateTime();
    const QDateTime toTime = to.toDateTime();
    // If either value is missing or not a valid date-time, the default whole-day hours are kept.
    if (from.isNull() || to.isNull() || !fromTime.isValid() || !toTime.isValid())
        return {};
    return {timeNumber(fromTime.time()), timeNumber(toTime.time())};
}
