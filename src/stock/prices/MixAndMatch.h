#pragma once

#include "data/master/MasterFileDefinition.h"

// The values a price row's M_MIX_MATCH takes, with the names the windows show for them.
namespace MixAndMatch {

inline const QList<CodeName> &choices() {
    static const QList<CodeName> names = {
        {QStringLiteral("R"), QStringLiteral("Every Required Qty")},
        {QStringLiteral("O"), QStringLiteral("Once Only")},
        {QStringLiteral("C"), QStringLiteral("Continuously")},
        {QStringLiteral("N"), QStringLiteral("None")}};
    return names;
}

} // namespace MixAndMatch
