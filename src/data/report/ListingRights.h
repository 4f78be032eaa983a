#pragma once

#include "data/window/WindowDescriptor.h"

// The right to open the report designer from a listing dialog, shared by every program of the
// chain that prints.
namespace ListingRights {
inline const QString kDesign = QStringLiteral("SDESIG");

inline QList<PlacedRight> placedRights() {
    return {{{QStringLiteral("AS"), QStringLiteral("MR"), 0},
             {kDesign, QStringLiteral("All - Report Designer")}}};
}
} // namespace ListingRights
