#pragma once

#include "shell/LinkFilter.h"
#include "shell/WorkingHours.h"

#include <QString>

// Who is logged on, held by the main window for the life of the log-on and read by every
// window. The password is deliberately not kept: unlocking and changing it check the stored row.
struct LogOnValues {
    QString userCode;
    QString userName;
    QString groupCode;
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
