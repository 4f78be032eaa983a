/*
 * Builds the target of an import from the settings and two lookups: the default store's default
 * price level, which must exist, then the rate of the sales tax in the "S" tax group. A failed
 * query returns empty with no message of its own here, while a missing price level is reported
 * through messages.
 */
#include "stock/transfer/StockImportTarget.h"

#include "core/Messages.h"
#include "data/SqlRunner.h"
#include "stock/StockSettings.h"

const QString StockImportTarget::kStorePriceLevelNotFound =
    QStringLiteral("Store Price Level Not Found !");

std::optional<StockImportTarget> StockImportTarget::read(SqlRunner &sql, Messages &messages,
                                                         const StockSettings &settings,
                                                         const QString &userCode) {
    // Because of the join, a store that is missing and a store whose default price names no price
    // level both come back as not found.
    const SqlRow level =
        sql.firstRow(QStringLiteral("SELECT P.M_CODE FROM MAS_STORE S JOIN MAS_PRICELEVEL P "
                                    "ON P.M_CODE = S.M_DEFAULTPRICE WHERE S.M_CODE = ?"),
                     {settings.defaultStore});
    if (!level.ok)
        return std::nullopt;
    if (!level.found) {
        messages.error(kStorePriceLevelNotFound);
        return std::nullopt;
    }
    StockImportTarget target;
    target.store = settings.defaultStore;
    // The code is trimmed before it is stored.
    target.priceLevel = level.value(0).toString().trimmed();
    target.salesTax =
        settings.defaultSalesTax.isEmpty() ? QStringLiteral("SR") : settings.defaultSalesTax;
    target.purchaseTax =
        settings.defaultPurchaseTax.isEmpty() ? QStringLiteral("TX") : settings.defaultPurchaseTax;
    target.userCode = userCode;
    if (!target.salesTax.isEmpty()) {
        const SqlRow rate = sql.firstRow(
            QStringLiteral("SELECT M_RATE FROM MAS_TAX WHERE M_TAX_GROUP = ? AND M_CODE = ?"),
            {QStringLiteral("S"), target.salesTax});
        if (!rate.ok)
            return std::nullopt;
        // A sales tax with no MAS_TAX row in group "S" gets a rate of 0, and the read still
        // succeeds.
        target.salesTaxRate = rate.found ? rate.value(0).toDouble() : 0.0;
    }
    return target;
}
