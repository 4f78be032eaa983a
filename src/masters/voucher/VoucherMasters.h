#pragma once

#include "data/master/MasterFileDefinition.h"

struct VoucherSettings;

// The voucher file as its window shows it: the grid's columns follow the kind of vouchers the
// chain keeps (no amount for counted vouchers, no counts for value vouchers).
class VoucherMasters {
public:
    static MasterFileDefinition voucher(const VoucherSettings &settings);
    // Columns the user never types into: counted, derived or set by the program.
    static const QStringList &readOnlyColumns();
};
