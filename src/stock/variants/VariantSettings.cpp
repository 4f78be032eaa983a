/*
 * Reads four Setup.ini switches into VariantSettings, along with the upper-cased names of every
 * [GENERAL] DISABLE_ key set to T, so isDisabled must be given the upper-case key.
 */
#include "stock/variants/VariantSettings.h"

#include "core/IniFile.h"

namespace {

// A missing key reads as "F". Only "T" counts, after trimming and upper-casing, so " t " is on.
bool isT(const IniFile &ini, const QString &section, const QString &key) {
    return ini.value(section, key, QStringLiteral("F")).trimmed().toUpper() == u"T";
}

} // namespace

VariantSettings VariantSettings::read(const IniFile &setupIni) {
    const QString general = QStringLiteral("GENERAL");
    VariantSettings settings;
    settings.barcodeWithoutDash = isT(setupIni, general, QStringLiteral("AS_WITH_NO_DESH"));
    for (const QString &key : setupIni.keys(general)) {
        if (key.toUpper().startsWith(QStringLiteral("DISABLE_")) && isT(setupIni, general, key))
            settings.disabled.insert(key.toUpper());
    }
    settings.pluWithPrice = isT(setupIni, QStringLiteral("POS"), QStringLiteral("PLU_WITH_PRICE"));
    settings.pluWithWeight =
        isT(setupIni, QStringLiteral("POS"), QStringLiteral("PLU_WITH_WEIGHT"));
    return settings;
}
