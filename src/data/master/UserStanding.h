#pragma once

#include "data/master/WorkingHours.h"

// What refuses a user who typed the right password, in the order the log-on checks it: not
// active, outside the hours of work, a member of a supplier group. The log-on, the tool's --user
// and the guard that keeps somebody able to change the rights all go by this one rule.
struct UserStanding {
    enum class Bar { None, Inactive, OutsideHours, SupplierGroup };

    bool active = false;
    WorkingHours hours;
    bool supplierGroup = false;

    Bar barAt(int timeNumber) const;
    bool mayLogOnAt(int timeNumber) const { return barAt(timeNumber) == Bar::None; }
};
