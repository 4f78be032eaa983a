#include "masters/voucher/VoucherWindows.h"

QList<WindowDescriptor> VoucherWindows::descriptors() {
    return {{.number = 54,
             .accessCode = QStringLiteral("VOCHER"),
             .caption = QStringLiteral("Voucher Maintenance"),
             .section = MenuSection::kDataEntry,
             .position = 11,
             .rightCaption = QStringLiteral("Voucher")}};
}
