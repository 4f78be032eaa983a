#pragma once

#include "stock/prices/PriceRow.h"

#include <QStringList>

class RecordValues;
class Table;

// The price computations work on a PriceRow; these move one between it and the current record
// of a MAS_STOCK_PRICE table.
namespace PriceRowFields {

// Every column a computation reads or writes.
const QStringList &columns();

PriceRow read(const RecordValues &prices);
// Writes the values that differ from before, with every computed column's field events
// suspended, so a written value starts no computation of its own.
void write(Table &prices, const PriceRow &before, const PriceRow &after);

} // namespace PriceRowFields
