#pragma once

#include "columns/MAS_STOCK_PRICE.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"

// The description of a price row's level, which the price grids show beside its code. It holds
// only the database, so it stays sound on a table that outlives the window that added it.
namespace PriceLevelDescription {

inline const QString kField = QStringLiteral("LEVEL_DESC");

inline void addTo(Table &prices) {
    prices.addCalculatedField(kField, [db = prices.database()](const RecordValues &row) {
        return SqlRunner(db)
            .firstRow(QStringLiteral("SELECT M_DESC FROM MAS_PRICELEVEL WHERE M_CODE = ?"),
                      {row.value(MAS_STOCK_PRICE::M_LEVEL)})
            .value(0);
    });
}

} // namespace PriceLevelDescription
