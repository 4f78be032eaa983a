#pragma once

#include <QTime>

// A time of day as (hour + 10) x 100 + (minute + 10): 00:00 is 1010, 23:59 is 3369. Hours-of-work
// checks compare these; seconds are ignored.
int timeNumber(const QTime &time);
int currentTimeNumber();
