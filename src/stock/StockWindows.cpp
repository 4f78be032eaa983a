/*
 * Describes the stock window to the menu and rights set-up. It gives the window's number, access
 * code, menu section and position, the inner rights its pages and price fields check, its table,
 * and one extra listing document.
 */
#include "stock/StockWindows.h"

#include "stock/StockUser.h"

QList<WindowDescriptor> StockWindows::descriptors() {
    // The two change rights come from StockRight, so the codes granted here are the same text the
    // stock module checks in applyRights; the other codes are spelled out.
    WindowDescriptor stock{
        .number = 27,
        .accessCode = QStringLiteral("STOCKX"),
        .caption = QStringLiteral("Stock"),
        .section = MenuSection::kDataEntry,
        .position = 9,
        .innerRights = {
            {QStringLiteral("STKINF"), QStringLiteral("Stock : Information")},
            {QStringLiteral("STKPRI"), QStringLiteral("Stock : Price Level")},
            {QStringLiteral("STKSUP"), QStringLiteral("Stock : Supplier Link")},
            {QStringLiteral("STKPWP"), QStringLiteral("Stock : Purchase With Purchase")},
            {QStringLiteral("STKBAL"), QStringLiteral("Stock : Opening Balance")},
            {QStringLiteral("DELCPL"), QStringLiteral("Stock : Delete Cost/Price Log")},
            {StockRight::kChangePrices, QStringLiteral("Stock : Allow To Change Price")},
            {StockRight::kChangeCosts, QStringLiteral("Stock : Allow To Change Unit Cost")},
        }};
    stock.table = QStringLiteral("MAS_STOCK");
    // The cost and price history of an item prints its price rows.
    stock.otherListingDocuments = {QStringLiteral("Change Price Log")};
    // The stock window is the only descriptor returned.
    return {stock};
}
