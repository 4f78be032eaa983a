#include "masters/voucher/VoucherWindows.h"

// Vouchers reach the terminals without a change stamp: no file code.
const WindowDescriptor &VoucherWindows::voucher() {
    static const WindowDescriptor window{.number = 54,
                                         .accessCode = QStringLiteral("VOCHER"),
                                         .caption = QStringLiteral("Voucher Maintenance"),
                                         .section = MenuSection::kDataEntry,
                                         .position = 11,
                                         .rightCaption = QStringLiteral("Voucher"),
                                         .innerRights = {},
                                         .table = QStringLiteral("MAS_VOUCHER"),
                                         .fileCode = {},
                                         .listingDocument = QStringLiteral("Voucher")};
    return window;
}

QList<WindowDescriptor> VoucherWindows::descriptors() {
    return {voucher()};
}
