/*
 * Describes the Promotion Menu window once, as a static descriptor that names its number, access
 * code, menu placement, table and listing document, and returns it as the only entry of
 * descriptors.
 */
#include "promotion/PromotionWindows.h"

const WindowDescriptor &PromotionWindows::promotionMenu() {
    // Built on the first call; later calls return the same object.
    static const WindowDescriptor window{.number = 52,
                                         .accessCode = QStringLiteral("PROMON"),
                                         .caption = QStringLiteral("Promotion Menu"),
                                         .section = MenuSection::kDataEntry,
                                         .position = 10,
                                         .rightCaption = QStringLiteral("Promotion"),
                                         .table = QStringLiteral("MAS_PROMOTION"),
                                         .listingDocument = QStringLiteral("Promotion")};
    return window;
}

QList<WindowDescriptor> PromotionWindows::descriptors() {
    return {promotionMenu()};
}
