#pragma once

#include "core/Ean.h"
#include "stock/items/StockLinkage.h"
#include "stock/prices/PriceRow.h"

#include <QString>

class IniFile;
struct RunningConfig;

// The settings the stock rules follow, read once when the stock window opens: the stock keys of
// Setup.ini [GENERAL], the photo keys of Register.ini [DATABASE] and the start-up values they
// build on (pictures, rounding, costing method, default store).
struct StockSettings {
    // New items.
    double reorderLevel = 1.0; // REORDER_LEVEL
    double normalOrder = 1.0;  // NORMAL_ORDER
    double minQty = 1.0;       // MIN_QTY
    double maxQty = 1.0;       // MAX_QTY
    bool discountable = true;  // DISCOUNTABLE
    bool active = true;        // ACTIVE
    bool salesperson = false;  // SALESPERSON
    bool belowCost = false;    // BELOW_COST
    double commissionRate = 0.0;
    bool snTracking = false;
    PerLinkage<QString> defaultLinkage{{"-", "-", "-", "-"}}; // DEFAULT_BRAND ...
    PerLinkage<bool> linkageMustDiffer;                       // DEFAULT_BRAND_DIFFERENT ...
    QString defaultUom;
    bool saveLinkageForNextNewItem = false;
    bool saveSupplierForNextNewItem = false;
    bool autoAddDefinedPriceLevel = false;
    // Empty unless DEFAULT_POS_TAX, DEFAULT_SALES_TAX, DEFAULT_PURCHASE_TAX is "Y".
    QString defaultPosTax; // "TAX1" .. "TAX4"
    QString defaultSalesTax;
    QString defaultPurchaseTax;

    // Editing and posting.
    bool pressEditToChangeDetail = false;
    bool stockLog = false;
    bool promptAlertPos = false;
    bool promptAlertSales = false;
    bool promptAlertPurchase = false;
    bool allowDeleteBarcode = true; // ALLOW_DELETE_BARCODE "Y"
    EanSwitches ean;
    int autoPluCodePrefix = 0; // AUTO_PLUCODE_PREFIX: digits of the prefix
    int autoPluCodeCode = 0;   // AUTO_PLUCODE_CODE: digits of the running number
    bool packageWithPluPrice = false;
    bool averageCost = true; // COST_METHOD is "AVERAGE"

    // Deleting.
    bool onlyDeleteNonActiveStock = false;
    bool onlyDeleteZeroBalanceQty = false;

    // Photos.
    QString photoFolder;             // Register.ini STOCK_PHOTO_PATH
    bool photosAsFiles = false;      // Register.ini STOCK_PHOTO_LOADSAVE "PATH"
    qint64 photoFileSizeLimitKb = 0; // STOCK_FILESIZE

    QString defaultStore;
    PricingSettings pricing;

    static StockSettings read(const IniFile &setupIni, const IniFile &registerIni,
                              const RunningConfig &config);
};
