#pragma once

#include "data/report/ReportRowSource.h"

#include <QString>

#include <memory>

// What a listing dialog needs from the maintenance window that opened it.
class ListingMaster {
public:
    virtual ~ListingMaster() = default;

    // The window's caption.
    virtual QString caption() const = 0;
    // The rows of the window's table in its current order and filter; the dialog may start them
    // more than once.
    virtual std::unique_ptr<ReportRowSource> listingRows() = 0;
    // The filter criteria text the window would print; empty when it has none.
    virtual QString filterCriteria() const { return {}; }
    // The window's grid stays still while its rows are being listed.
    virtual void freezeDisplay() = 0;
    virtual void releaseDisplay() = 0;
};
