#pragma once

#include "data/report/ListingRowSet.h"
#include "stock/listing/StockListingFilter.h"

#include <QSqlDatabase>

struct ReportLayout;

// What a linked user sees of the stock file: the items whose column (M_BRAND, M_CATEGORY,
// M_GROUP or M_DEPARTMENT) holds one of the codes; every item when there are no codes.
struct StockListingLink {
    QString column;
    QStringList codes;
};

// What one stock listing run reads: which listing, narrowed and ordered how, and only the
// items the user may see.
struct StockListingRequest {
    StockListingKind kind = StockListingKind::Stock;
    StockPriceGrouping grouping = StockPriceGrouping::None;
    StockSortBy sort = StockSortBy::PluCode;
    StockListingFilter filter;
    StockListingLink link;
};

// The rows of the stock listings. Items print with their price rows under them as a sub-detail
// source "PRICES" keyed on M_PLULINKID, read per item, so no listing is ever held whole. Each
// statement selects only the columns the layout prints (and the keys it needs); a layout that
// names no field gets every column. Every range value is bound.
namespace StockListingQuery {

// The name of the price rows' sub-detail source.
inline const QString kPrices = QStringLiteral("PRICES");

ListingRowSet rows(const QSqlDatabase &database, const StockListingRequest &request,
                   const ReportLayout &layout);

} // namespace StockListingQuery
