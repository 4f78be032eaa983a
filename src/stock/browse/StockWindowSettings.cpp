/*
 * Reads the stock window's options from Setup.ini into a StockWindowSettings value and maps the
 * trim search letter to a MAS_STOCK field. Most options come from [GENERAL] through is(), whose
 * default decides what a missing entry means; purchase-with-purchase comes from [POS]. The hiding
 * switches collect the names of controls, and of grid fields written as "column:" plus a MAS_STOCK
 * field, that the window is to hide.
 */
#include "stock/browse/StockWindowSettings.h"

#include "columns/MAS_STOCK.h"
#include "core/IniFile.h"

namespace {

const QString kGeneral = QStringLiteral("GENERAL");

// The entry is trimmed and compared with the expected value without regard to case. A missing
// entry is replaced by defaultValue before the comparison, so with the default "F" a missing entry
// tests true only when value is "F".
bool is(const IniFile &ini, const QString &key, const QString &value,
        const QString &defaultValue = QStringLiteral("F")) {
    return ini.value(kGeneral, key, defaultValue).trimmed().compare(value, Qt::CaseInsensitive) ==
           0;
}

} // namespace

const QList<HidingSwitch> &StockWindowSettings::hidingSwitches() {
    static const QList<HidingSwitch> switches = {
        {"DISABLE_DISCOUNTABLE", {"discountable"}},
        {"DISABLE_ACTIVE_STOCK", {"activeStock"}},
        {"DISABLE_PROMPT_SP", {"promptSalesperson"}},
        {"DISABLE_BELOW_COST", {"belowCost"}},
        {"DISABLE_SN_TRACKING", {"serialNumberTracking"}},
        {"DISABLE_SHORT_DESC", {"shortDescriptionLabel", "shortDescription"}},
        {"DISABLE_SHELF", {"shelfLabel", "shelf", "shelfMaintenance"}},
        {"DISABLE_TAX_SYSTEM",
         {"tax1", "tax2", "tax3", "tax4", "tax1Text", "tax2Text", "tax3Text", "tax4Text"}},
        {"DISABLE_COMMISSION", {"commissionLabel", "commission", "commissionKind"}},
        {"DISABLE_RCPT_PRINT", {"receiptPrintLabel", "receiptPrint"}},
        {"DISABLE_QTY_PER_RCPT", {"qtyPerReceiptLabel", "qtyPerReceipt"}},
        {"DISABLE_EXPIRY_DATE", {"expiryDateLabel", "expiryDate"}},
        {"DISABLE_REORDER_LEVEL", {"reorderLevelLabel", "reorderLevel"}},
        {"DISABLE_NORMAL_ORDER", {"normalOrderLabel", "normalOrder"}},
        {"DISABLE_MIN_LEVEL", {"minLevelLabel", "minLevel"}},
        {"DISABLE_MAX_LEVEL", {"maxLevelLabel", "maxLevel"}},
        {"DISABLE_BRAND", {"brandLabel", "brand", "brandWide"}},
        {"DISABLE_CATEGORY", {"categoryLabel", "category", "categoryWide"}},
        {"DISABLE_GROUP", {"groupLabel", "group", "groupWide"}},
        {"DISABLE_DEPARTMENT", {"departmentLabel", "department", "departmentWide"}},
        {"DISABLE_UOM", {"uomLabel", "uom", "uomWide"}},
        {"DISABLE_POINT_GIVEN", {"pointGivenLabel", "pointGiven"}},
        {"DISABLE_POINT_REDEEM", {"pointRedeemLabel", "pointRedeem"}},
        {"DISABLE_QTY",
         {"priceQtyLabel", "priceQty", "priceOfQtyLabel", "priceOfQty", "priceMixMatchLabel",
          "priceMixMatch", "column:M_QTY", "column:M_OFQTY", "column:M_MIX_MATCH"}},
        {"DISABLE_PROFIT",
         {"priceProfitLabel", "priceProfit", "priceMarkUpLabel", "priceMarkUp",
          "priceMarkDownLabel", "priceMarkDown", "column:M_PROFIT", "column:M_MARKUP",
          "column:M_MARKDOWN"}},
        {"DISABLE_DATE_OFFER",
         {"priceDateActive", "priceDateFromLabel", "priceDateFrom", "priceDateToLabel",
          "priceDateTo", "column:M_DATEACTIVE", "column:M_DATEFROM", "column:M_DATETO"}},
        {"DISABLE_TIME_OFFER",
         {"priceTimeActive", "priceTimeFromLabel", "priceTimeFrom", "priceTimeToLabel",
          "priceTimeTo", "column:M_TIMEACTIVE", "column:M_TIMEFROM", "column:M_TIMETO"}},
    };
    return switches;
}

// Its key is only a label. read() never looks it up in the file, but adds these names when both
// DISABLE_DATE_OFFER and DISABLE_TIME_OFFER are "T".
const HidingSwitch StockWindowSettings::kBothOfferSwitches = {
    "DISABLE_DATE_OFFER+DISABLE_TIME_OFFER",
    {"priceDiscountPercentLabel", "priceDiscountPercent", "priceDiscountAmountLabel",
     "priceDiscountAmount", "priceOfferLabel", "priceOffer", "column:M_DISCPERC",
     "column:M_DISCAMT", "column:M_DISCPRICE"}};

StockWindowSettings StockWindowSettings::read(const IniFile &setupIni) {
    StockWindowSettings settings;
    // With the default "N", the grid loads only when the entry is "Y".
    settings.loadGrid = is(setupIni, "LOAD_STOCK_GRID", "Y", "N");
    // The default "P" stands for the PLU code; the upper-cased letter is later passed to
    // trimSearchField.
    settings.defaultTrimSearch =
        setupIni.value(kGeneral, "DEFAULT_TRIM_SEARCH", "P").trimmed().toUpper();
    // A missing entry reads as "F", so the text import is shown only when the entry holds
    // something other than "F".
    settings.showTextImport = !is(setupIni, "SHOW_TEXT_IMPORT", "F");
    // The empty default never equals "T", so editing stays off unless the entry is "T".
    settings.allowEditAttributeSize = is(setupIni, "ALLOW_TO_EDIT_ATTR_SIZE FIELDS", "T", "");
    settings.salesTaxCodeLocked = is(setupIni, "PROCESSINGRULES_EDIT_SALES_TAXCODE", "T");
    settings.serialNumber = is(setupIni, "SERIAL_NUMBER", "T");
    settings.attributeSize = is(setupIni, "ATTRIBUTE_SIZE", "T");
    // A missing entry reads as "N", which turns multiple tax off; any other value turns it on.
    settings.allowMultipleTax = !is(setupIni, "ALLOW_MULTIPLE_TAX", "N", "N");
    settings.purchaseWithPurchase = setupIni.value("POS", "PURCHASE_WITH_PURCHASE", "F")
                                        .trimmed()
                                        .compare("T", Qt::CaseInsensitive) == 0;
    bool dateOffer = false, timeOffer = false;
    // Each switch whose entry is "T" adds its names, and hiddenControls receives them in the order
    // of hidingSwitches().
    for (const HidingSwitch &hiding : hidingSwitches()) {
        if (!is(setupIni, hiding.key, "T"))
            continue;
        settings.hiddenControls << hiding.controls;
        dateOffer |= hiding.key == QLatin1String("DISABLE_DATE_OFFER");
        timeOffer |= hiding.key == QLatin1String("DISABLE_TIME_OFFER");
    }
    // The discount and offer-price controls are hidden only when both date and time offers are
    // off, never when just one of them is.
    if (dateOffer && timeOffer)
        settings.hiddenControls << kBothOfferSwitches.controls;
    return settings;
}

QString StockWindowSettings::trimSearchField(const QString &letter) {
    static const QList<std::pair<QString, QString>> fields = {
        {"P", MAS_STOCK::M_PLUCODE},   {"D", MAS_STOCK::M_DESC},    {"O", MAS_STOCK::M_ODESC},
        {"S", MAS_STOCK::M_SHORTDESC}, {"B", MAS_STOCK::M_BARCODE}, {"A", MAS_STOCK::M_ALU}};
    for (const auto &[key, field] : fields) {
        if (letter.compare(key, Qt::CaseInsensitive) == 0)
            return field;
    }
    // Any other letter, an empty one included, falls back to the PLU code.
    return MAS_STOCK::M_PLUCODE;
}
