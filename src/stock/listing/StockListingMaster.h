#pragma once

#include "data/report/ListingMaster.h"
#include "stock/listing/StockListingQuery.h"

#include <QSqlDatabase>

// A stock listing as the listing dialog and the command line run it: its rows for the chosen
// layout, its filter criteria text and the sort caption ("SORT_BY") it prints.
class StockListingMaster : public ListingMaster {
public:
    StockListingMaster(const QSqlDatabase &database, const StockListingRequest &request);

    QString caption() const override { return QStringLiteral("Stock"); }
    std::unique_ptr<ReportRowSource> listingRows() override;
    ListingRowSet listingRowsFor(const ReportLayout &layout) override;
    QString filterCriteria() const override;
    bool criteriaOnRequest() const override { return true; }
    QHash<QString, QString> listingParameters() const override;
    void freezeDisplay() override {}
    void releaseDisplay() override {}

    const StockListingRequest &request() const { return m_request; }
    ListingDocument document() const;

private:
    QSqlDatabase m_database;
    StockListingRequest m_request;
};
