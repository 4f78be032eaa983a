#pragma once

#include "stock/listing/StockListingKind.h"

#include <QDate>
#include <QString>

#include <optional>
#include <utility>

// One from/to pair of the filter panel, as the pickers and edits show it.
struct StockRange {
    QString from;
    QString to;
};

// The ranges a stock listing is narrowed by. A pair left unset does not restrict (the command
// line names only some); the dialog sets them all when "Filter" is ticked, and none otherwise.
struct StockListingFilter {
    std::optional<StockRange> brand, category, group, department, priceLevel, supplier, markUp,
        markDown, shelf, taxCode;
    std::optional<std::pair<QDate, QDate>> changeDates;

    bool isEmpty() const;
    // Sets one pair from "name=from..to", as the command line names them: brand, category,
    // group, department, level, supplier, markup, markdown, shelf, tax, and change (dates as
    // yyyy-mm-dd). False with the reason for a name or shape it does not know.
    bool setFromText(const QString &spec, QString *errorText);
    static QStringList rangeNames();
    // Typed mark-up and mark-down bounds must be numbers: false with the message saying which.
    bool validate(QString *errorText) const;
    // "Filter Criteria :-" and a line per range the listing prints; empty without ranges.
    QString criteriaText(StockListingKind kind, StockPriceGrouping grouping) const;
};
