/*
 * Lists the eight item type codes with their display names in one static list that is built on the
 * first call and returned by reference.
 */
#pragma once

#include "data/master/MasterFileDefinition.h"

// The item types by their stored code, as lists and grids name them.
inline const QList<CodeName> &itemTypeNames() {
    static const QList<CodeName> names = {
        {QStringLiteral("NM"), QStringLiteral("Normal Item")},
        {QStringLiteral("CS"), QStringLiteral("Attribute & Size")},
        {QStringLiteral("HM"), QStringLiteral("Un-Countable Package")},
        {QStringLiteral("CP"), QStringLiteral("Countable Package")},
        {QStringLiteral("PP"), QStringLiteral("Plu With Price")},
        {QStringLiteral("PW"), QStringLiteral("Plu With Weight")},
        {QStringLiteral("SI"), QStringLiteral("Non Inventory Item")},
        {QStringLiteral("NF"), QStringLiteral("Non Found PLU")}};
    return names;
}
