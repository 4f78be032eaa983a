/*
 * Builds StockSettings from three sources: the [GENERAL] keys of the setup ini, the photo keys of
 * the register ini's [DATABASE] section, and the running configuration read at start-up. StockKeys
 * is a local reader over the setup ini that turns each stored form into a typed value. Each key's
 * default is given as text and is parsed the same way as a stored value. read() fills the struct
 * in one pass and returns it by value, keeping no state between calls.
 */
#include "stock/StockSettings.h"

#include "core/IniFile.h"
#include "core/RunningConfig.h"

namespace {

const QString kGeneral = QStringLiteral("GENERAL");
const QString kDatabase = QStringLiteral("DATABASE");

// The [GENERAL] keys in their stored forms: "T"/"F" and "Y"/"N" flags, "1"/"0" booleans,
// numbers and codes.
class StockKeys {
public:
    // Holds a reference, so the IniFile must outlive the reader; read() keeps both in one scope.
    explicit StockKeys(const IniFile &ini) : m_ini(ini) {}

    QString text(const QString &key, const QString &defaultValue = {}) const {
        return m_ini.value(kGeneral, key, defaultValue);
    }
    // Only the exact text "T" counts as on, so "t", "Y" or "1" read as off.
    bool isT(const QString &key, const QString &defaultValue) const {
        return text(key, defaultValue) == u"T";
    }
    bool isY(const QString &key, const QString &defaultValue) const {
        return text(key, defaultValue) == u"Y";
    }
    bool boolean(const QString &key) const { return m_ini.boolValue(kGeneral, key, false); }
    double number(const QString &key, const QString &defaultValue) const {
        return text(key, defaultValue).toDouble();
    }
    int whole(const QString &key) const { return m_ini.intValue(kGeneral, key, 0); }
    // The value key of a "Y"/"N" default switch, or empty when the switch is off.
    QString defaultWhenOn(const QString &switchKey, const QString &valueKey) const {
        // For example, DEFAULT_POS_TAX "Y" with DEFAULT_POS_VALUE "TAX2" gives "TAX2". A switch
        // that is "N", missing or holding any other text gives an empty string, whatever the value
        // key holds.
        return isY(switchKey, QStringLiteral("N")) ? text(valueKey) : QString();
    }

private:
    const IniFile &m_ini;
};

} // namespace

StockSettings StockSettings::read(const IniFile &setupIni, const IniFile &registerIni,
                                  const RunningConfig &config) {
    const StockKeys keys(setupIni);
    // The defaults are text so they pass through the same isT and number parsing as stored values.
    const QString one = QStringLiteral("1");
    const QString yes = QStringLiteral("T");
    const QString no = QStringLiteral("F");
    StockSettings settings;
    // A missing key gives 1.0 through the "1" default.
    settings.reorderLevel = keys.number(QStringLiteral("REORDER_LEVEL"), one);
    settings.normalOrder = keys.number(QStringLiteral("NORMAL_ORDER"), one);
    settings.minQty = keys.number(QStringLiteral("MIN_QTY"), one);
    settings.maxQty = keys.number(QStringLiteral("MAX_QTY"), one);
    // Discountable and active default to on; the other T/F flags here default to off.
    settings.discountable = keys.isT(QStringLiteral("DISCOUNTABLE"), yes);
    settings.active = keys.isT(QStringLiteral("ACTIVE"), yes);
    settings.salesperson = keys.isT(QStringLiteral("SALESPERSON"), no);
    settings.belowCost = keys.isT(QStringLiteral("BELOW_COST"), no);
    settings.commissionRate = keys.number(QStringLiteral("COMMISSION_RATE"), QStringLiteral("0"));
    settings.snTracking = keys.isT(QStringLiteral("SN_TRACKING"), no);
    // Key names come from the upper-cased linkage caption. A caption "Brand" reads DEFAULT_BRAND,
    // which is "-" when missing, and DEFAULT_BRAND_DIFFERENT.
    for (Linkage linkage : kLinkages) {
        const QString name = linkageCaption(linkage).toUpper();
        settings.defaultLinkage[linkage] =
            keys.text(QStringLiteral("DEFAULT_") + name, QStringLiteral("-"));
        settings.linkageMustDiffer[linkage] =
            keys.boolean(QStringLiteral("DEFAULT_%1_DIFFERENT").arg(name));
    }
    settings.defaultUom = keys.text(QStringLiteral("DEFAULT_UOM"));
    settings.saveLinkageForNextNewItem =
        keys.isT(QStringLiteral("SAVE_LINKAGE_FOR_NEXT_NEW_ITEM"), no);
    settings.saveSupplierForNextNewItem =
        keys.isT(QStringLiteral("SAVE_SUPPLIER_FOR_NEXT_NEW_ITEM"), no);
    // Taken from the running configuration, not the setup ini; only "T" turns it on.
    settings.autoAddDefinedPriceLevel = config.general.autoAddDefinedPriceLevel == u"T";
    settings.defaultPosTax =
        keys.defaultWhenOn(QStringLiteral("DEFAULT_POS_TAX"), QStringLiteral("DEFAULT_POS_VALUE"));
    settings.defaultSalesTax = keys.defaultWhenOn(QStringLiteral("DEFAULT_SALES_TAX"),
                                                  QStringLiteral("DEFAULT_SALES_VALUE"));
    settings.defaultPurchaseTax = keys.defaultWhenOn(QStringLiteral("DEFAULT_PURCHASE_TAX"),
                                                     QStringLiteral("DEFAULT_PURCHASE_VALUE"));

    settings.pressEditToChangeDetail = keys.isT(QStringLiteral("PRESS_EDIT_TO_CHANGE_DETAIL"), no);
    settings.stockLog = keys.isT(QStringLiteral("STOCK_LOG"), no);
    // These keys are stored as "Y"/"N", unlike the T/F flags around them, so a stored "T" reads as
    // off here.
    settings.promptAlertPos = keys.isY(QStringLiteral("PROMPT_ALERT_POS"), QStringLiteral("N"));
    settings.promptAlertSales = keys.isY(QStringLiteral("PROMPT_ALERT_SALES"), QStringLiteral("N"));
    settings.promptAlertPurchase =
        keys.isY(QStringLiteral("PROMPT_ALERT_PURCHASE"), QStringLiteral("N"));
    // On when the key is missing; any stored text other than "Y" turns it off.
    settings.allowDeleteBarcode =
        keys.isY(QStringLiteral("ALLOW_DELETE_BARCODE"), QStringLiteral("Y"));
    settings.ean.pluEan8 = keys.isT(QStringLiteral("PLU_CODE_EAN_8"), no);
    settings.ean.pluEan13 = keys.isT(QStringLiteral("PLU_CODE_EAN_13"), no);
    settings.ean.barcodeEan8 = keys.isT(QStringLiteral("BARCODE_EAN_8"), no);
    settings.ean.barcodeEan13 = keys.isT(QStringLiteral("BARCODE_EAN_13"), no);
    settings.ean.aluEan8 = keys.isT(QStringLiteral("ALU_EAN_8"), no);
    settings.ean.aluEan13 = keys.isT(QStringLiteral("ALU_EAN_13"), no);
    settings.autoPluCodePrefix = keys.whole(QStringLiteral("AUTO_PLUCODE_PREFIX"));
    settings.autoPluCodeCode = keys.whole(QStringLiteral("AUTO_PLUCODE_CODE"));
    settings.packageWithPluPrice = keys.isT(QStringLiteral("PACKAGE_WITH_PLU_PRICE"), no);
    // Any cost method text other than exactly "AVERAGE" gives false, overriding the struct's true
    // default.
    settings.averageCost = config.general.costMethod == u"AVERAGE";

    settings.onlyDeleteNonActiveStock =
        keys.isT(QStringLiteral("ONLY_DELETE_NON_ACTIVE_STOCK"), no);
    settings.onlyDeleteZeroBalanceQty =
        keys.isT(QStringLiteral("ONLY_DELETE_ZERO_BALANCE_QTY"), no);

    // These two come from the register ini, not the setup ini, and have no fallback value here.
    settings.photoFolder = registerIni.value(kDatabase, QStringLiteral("STOCK_PHOTO_PATH"));
    // Only the exact text "PATH" selects files.
    settings.photosAsFiles =
        registerIni.value(kDatabase, QStringLiteral("STOCK_PHOTO_LOADSAVE")) == u"PATH";
    // Parsed as a double and stored in a qint64, so a fractional size is truncated; it is 0 when
    // missing.
    settings.photoFileSizeLimitKb =
        keys.number(QStringLiteral("STOCK_FILESIZE"), QStringLiteral("0"));

    settings.defaultStore = config.store.defaultStore;
    settings.pricing = PricingSettings::fromConfig(config);
    return settings;
}
