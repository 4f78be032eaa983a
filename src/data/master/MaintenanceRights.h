#pragma once

#include "data/master/MasterFile.h"
#include "data/window/WindowDescriptor.h"

// The two rights every maintenance window checks, first on the "Others" page of this program's
// rights.
namespace MaintenanceRights {
inline QList<PlacedRight> placedRights() {
    const QString others = QStringLiteral("OT");
    return {{{MenuSection::kFamily, others, 1},
             {MasterFile::kChangeRight, QStringLiteral("Allow To Change All Maintenance Files")}},
            {{MenuSection::kFamily, others, 2},
             {MasterFile::kDeleteRight, QStringLiteral("Allow To Delete All Maintenance Files")}}};
}
} // namespace MaintenanceRights
