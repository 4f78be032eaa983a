#include "masters/supplier/SupplierWindows.h"

QList<WindowDescriptor> SupplierWindows::descriptors() {
    return {{.number = 21,
             .accessCode = QStringLiteral("SUPPLI"),
             .caption = QStringLiteral("Supplier"),
             .section = MenuSection::kDataEntry,
             .position = 2}};
}
