#pragma once

#include "data/master/LinkFilter.h"
#include "data/master/WorkingHours.h"

#include <QString>

// Who is logged on, held by the main window for the life of the log-on and read by every
// window.
struct LogOnValues {
    QString userCode;
    QString userName;
    QString groupCode;
    // The password given at log-on, as a hash only: unlocking and changing the password compare
    // with it, so an unreachable database never locks a hidden session out.
    QString passwordHash;
    WorkingHours hours;
    int linkKind = 0;
    LinkFilter linkFilter;
    // The built-in service log-on: its privileges belong to this session, not to whichever
    // group happens to carry the service group's code.
    bool serviceSession = false;

    bool isLoggedOn() const { return !userCode.isEmpty(); }
    // "[ " + group + " ] " + name: the status bar's user panel.
    QString userLabel() const;
    // "* [ " + group + " ] " + name + " *": the user label of listings.
    QString userTitle() const;
};
