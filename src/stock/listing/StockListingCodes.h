#pragma once

#include "stock/listing/StockListingKind.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

class Messages;

// One code a filter pair picks from.
struct StockCode {
    QString code;
    QString description;
    QString otherDescription;
};

namespace StockListingCodes {

// The whole code table behind a filter pair, ordered by code, without the link restriction of
// the stock window's pickers (sales tax codes only for the tax pair). Empty for the typed pairs
// and for a failed read (messages told).
QList<StockCode> load(const QSqlDatabase &database, StockFilterField field, Messages &messages);

} // namespace StockListingCodes
