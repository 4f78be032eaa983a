#pragma once

#include <QString>

#include <optional>

class Messages;
class SqlRunner;
struct StockSettings;

// Where imported items go and the taxes they are given: the default store, its default price
// level, the import's sales tax ("SR" unless a default sales tax is configured) with its rate,
// and the purchase tax ("TX" unless a default purchase tax is configured).
struct StockImportTarget {
    QString store;
    QString priceLevel;
    QString salesTax;
    double salesTaxRate = 0.0;
    QString purchaseTax;
    QString userCode; // recorded in M_USER

    // Empty after the user was told "Store Price Level Not Found !", or a query failed (the
    // runner told the engine's text).
    static std::optional<StockImportTarget> read(SqlRunner &sql, Messages &messages,
                                                 const StockSettings &settings,
                                                 const QString &userCode);

    static const QString kStorePriceLevelNotFound;
};
