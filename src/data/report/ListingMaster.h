#pragma once

#include "data/report/ListingRowSet.h"
#include "data/report/ReportRowSource.h"

#include <QHash>
#include <QString>

#include <memory>

struct ReportLayout;

// What a listing dialog needs from the maintenance window that opened it.
class ListingMaster {
public:
    virtual ~ListingMaster() = default;

    // The window's caption.
    virtual QString caption() const = 0;
    // The rows of the window's table in its current order and filter; the dialog may start them
    // more than once.
    virtual std::unique_ptr<ReportRowSource> listingRows() = 0;
    // The rows a layout prints: by default listingRows() alone. A listing with sub-detail
    // sources, or one that reads only the columns the layout prints, builds them here.
    virtual ListingRowSet listingRowsFor(const ReportLayout &layout) {
        Q_UNUSED(layout);
        ListingRowSet set;
        set.rows = listingRows();
        return set;
    }
    // Values of this run that field items of the same name print (a listing's sort caption).
    virtual QHash<QString, QString> listingParameters() const { return {}; }
    // The filter criteria text the window would print; empty when it has none.
    virtual QString filterCriteria() const { return {}; }
    // Whether the criteria print only when [REPORT] REPORT_WITH_FILTER_CRITERIA asks for them
    // (the stock listings); every other listing prints its window's criteria.
    virtual bool criteriaOnRequest() const { return false; }
    // The window's grid stays still while its rows are being listed.
    virtual void freezeDisplay() = 0;
    virtual void releaseDisplay() = 0;
};
