/*
 * Runs a stock listing through the ListingMaster interface by handing its stored request to
 * StockListingQuery for rows, to the filter for criteria text and to StockListings for its
 * document and sort caption.
 */
#include "stock/listing/StockListingMaster.h"

#include "data/report/ReportLayout.h"

StockListingMaster::StockListingMaster(const QSqlDatabase &database,
                                       const StockListingRequest &request)
    : m_database(database), m_request(request) {}

std::unique_ptr<ReportRowSource> StockListingMaster::listingRows() {
    // Builds for a default-constructed layout and keeps only the main source, dropping any child
    // sources.
    return std::move(listingRowsFor(ReportLayout()).rows);
}

ListingRowSet StockListingMaster::listingRowsFor(const ReportLayout &layout) {
    return StockListingQuery::rows(m_database, m_request, layout);
}

QString StockListingMaster::filterCriteria() const {
    return m_request.filter.criteriaText(m_request.kind, m_request.grouping);
}

QHash<QString, QString> StockListingMaster::listingParameters() const {
    const StockSortBy sort = StockListings::effectiveSort(m_request.kind, m_request.sort);
    // Indexes the captions by the enum's value, so "Plu Code" for every listing whose order is
    // fixed.
    return {{QStringLiteral("SORT_BY"), StockListings::sortCaptions().at(static_cast<int>(sort))}};
}

ListingDocument StockListingMaster::document() const {
    return StockListings::document(m_request.kind, m_request.grouping);
}
