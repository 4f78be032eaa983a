#include "masters/size/SizeWindows.h"

QList<WindowDescriptor> SizeWindows::descriptors() {
    return {{.number = 26,
             .accessCode = QStringLiteral("SIZEXX"),
             .caption = QStringLiteral("Attribute & Size"),
             .section = MenuSection::kDataEntry,
             .position = 7}};
}
