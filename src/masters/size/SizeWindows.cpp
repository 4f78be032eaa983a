/*
 * Describes the attribute and size window for the menu: window number 26, its access code,
 * caption, place in the data entry section, table and listing document. descriptors lists it
 * alone.
 */
#include "masters/size/SizeWindows.h"

const WindowDescriptor &SizeWindows::colorSize() {
    // Built once, so the returned reference stays valid.
    static const WindowDescriptor window{.number = 26,
                                         .accessCode = QStringLiteral("SIZEXX"),
                                         .caption = QStringLiteral("Attribute & Size"),
                                         .section = MenuSection::kDataEntry,
                                         .position = 7,
                                         .table = QStringLiteral("MAS_COLORSIZE"),
                                         .fileCode = QStringLiteral("SIZEXX"),
                                         .listingDocument = QStringLiteral("Attribute Size")};
    return window;
}

QList<WindowDescriptor> SizeWindows::descriptors() {
    return {colorSize()};
}
