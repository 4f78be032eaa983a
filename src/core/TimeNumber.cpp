/*
 * The hour and minute become one comparable number: 09:30 gives 1940.
 */
#include "core/TimeNumber.h"

int timeNumber(const QTime &time) {
    return (time.hour() + 10) * 100 + (time.minute() + 10);
}

int currentTimeNumber() {
    return timeNumber(QTime::currentTime());
}
