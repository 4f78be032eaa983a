/*
 * Describes the voucher maintenance window once, and returns it as the single entry of this
 * module's descriptor list.
 */
#include "masters/voucher/VoucherWindows.h"

#include "columns/MAS_VOUCHER.h"
#include "masters/voucher/VoucherStatus.h"

// Vouchers reach the terminals without a change stamp: no file code.
const WindowDescriptor &VoucherWindows::voucher() {
    // Built once on first use. The listing prints M_STATUS through VoucherStatus::names(), so the
    // stored "T", "F" and "C" print as their texts.
    static const WindowDescriptor window{
        .number = 54,
        .accessCode = QStringLiteral("VOCHER"),
        .caption = QStringLiteral("Voucher Maintenance"),
        .section = MenuSection::kDataEntry,
        .position = 11,
        .rightCaption = QStringLiteral("Voucher"),
        .innerRights = {},
        .table = QStringLiteral("MAS_VOUCHER"),
        .fileCode = {},
        .listingDocument = QStringLiteral("Voucher"),
        .listingNames = {{MAS_VOUCHER::M_STATUS, VoucherStatus::names()}}};
    return window;
}

QList<WindowDescriptor> VoucherWindows::descriptors() {
    return {voucher()};
}
