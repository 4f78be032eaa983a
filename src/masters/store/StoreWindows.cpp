/*
 * Describes the three store setup windows for the menu: Region, Store Type and Store, with numbers
 * 2, 3 and 4 at positions 1 to 3 of the store setup section. Each comes with its access code,
 * table and listing document. Each descriptor is a function-local static built once, so the
 * returned references stay valid, and descriptors copies them into a list in menu order.
 */
#include "masters/store/StoreWindows.h"

const WindowDescriptor &StoreWindows::region() {
    // The number is the key StoreWindowFactories uses to choose the creator of this window.
    static const WindowDescriptor window{.number = 2,
                                         .accessCode = QStringLiteral("REGION"),
                                         .caption = QStringLiteral("Region"),
                                         .section = MenuSection::kStoreSetup,
                                         .position = 1,
                                         .table = QStringLiteral("MAS_REGION"),
                                         .fileCode = QStringLiteral("REGION"),
                                         .listingDocument = QStringLiteral("Region")};
    return window;
}

const WindowDescriptor &StoreWindows::storeType() {
    static const WindowDescriptor window{.number = 3,
                                         .accessCode = QStringLiteral("STORET"),
                                         .caption = QStringLiteral("Store Type"),
                                         .section = MenuSection::kStoreSetup,
                                         .position = 2,
                                         .table = QStringLiteral("MAS_STORETYPE"),
                                         .fileCode = QStringLiteral("STORET"),
                                         .listingDocument = QStringLiteral("Store Type")};
    return window;
}

const WindowDescriptor &StoreWindows::store() {
    // One string serves as both access code and file code, as it does for the other two windows.
    static const WindowDescriptor window{.number = 4,
                                         .accessCode = QStringLiteral("STOREX"),
                                         .caption = QStringLiteral("Store"),
                                         .section = MenuSection::kStoreSetup,
                                         .position = 3,
                                         .table = QStringLiteral("MAS_STORE"),
                                         .fileCode = QStringLiteral("STOREX"),
                                         .listingDocument = QStringLiteral("Store")};
    return window;
}

QList<WindowDescriptor> StoreWindows::descriptors() {
    return {region(), storeType(), store()};
}
