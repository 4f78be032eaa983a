/*
 * Gives the first reason, in a fixed order, that bars a user from logging on at a given time
 * number.
 */
#include "data/master/UserStanding.h"

UserStanding::Bar UserStanding::barAt(int timeNumber) const {
    if (!active)
        return Bar::Inactive;
    if (!hours.allows(timeNumber))
        return Bar::OutsideHours;
    if (supplierGroup)
        return Bar::SupplierGroup;
    return Bar::None;
}
