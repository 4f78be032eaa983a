/*
 * Builds the voucher options from the [VOUCHER_OPTION] section of the register file. It starts
 * from the struct's own defaults, so each key that is absent keeps its default value: TYPE stays
 * "VC", and the two digit widths stay 7 and 5.
 */
#include "masters/voucher/VoucherSettings.h"

#include "core/IniFile.h"

const QString VoucherSettings::kSection = QStringLiteral("VOUCHER_OPTION");

namespace {

// A switch is on only for the exact text "T". A missing key reads as "F", and any other text,
// including lowercase "t", is off.
bool flag(const IniFile &ini, const QString &key) {
    return ini.value(VoucherSettings::kSection, key, QStringLiteral("F")) == QLatin1String("T");
}

} // namespace

VoucherSettings VoucherSettings::read(const IniFile &registerIni) {
    VoucherSettings settings;
    // Each read passes the field's current value as the fallback, which is why settings starts
    // default-constructed.
    settings.type = registerIni.value(kSection, QStringLiteral("TYPE"), settings.type);
    settings.allowAddByRange = flag(registerIni, QStringLiteral("ALLOW_ADD_BY_RANGE"));
    settings.allowCopyByRange = flag(registerIni, QStringLiteral("ALLOW_COPY_BY_RANGE"));
    settings.allowVoucherUpdate = flag(registerIni, QStringLiteral("ALLOW_VOUCHER_UPDATE"));
    settings.headDigits =
        registerIni.intValue(kSection, QStringLiteral("HEAD_FLAG_DIGIT"), settings.headDigits);
    settings.priceDigits =
        registerIni.intValue(kSection, QStringLiteral("PRICE_FLAG_DIGIT"), settings.priceDigits);
    settings.ean8CheckDigit = flag(registerIni, QStringLiteral("EAN_8_WITH_CHECK_DIGIT"));
    settings.ean13CheckDigit = flag(registerIni, QStringLiteral("EAN_13_WITH_CHECK_DIGIT"));
    return settings;
}
