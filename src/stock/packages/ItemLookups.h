#pragma once

#include <QSqlDatabase>
#include <QString>

class Table;

// What rows that name an item (package components, offer items) show of it: description,
// attribute, size, type, stock pack and unit cost, read from the item the row's link column names.
namespace ItemLookups {

inline const QString kDescription = QStringLiteral("ITEM_DESC");
inline const QString kAttribute = QStringLiteral("ITEM_COLOR");
inline const QString kSize = QStringLiteral("ITEM_SIZE");
inline const QString kType = QStringLiteral("ITEM_TYPE");
inline const QString kStockPack = QStringLiteral("ITEM_STOCKPACK");
inline const QString kUnitCost = QStringLiteral("ITEM_UNITCOST");

// The shown facts of the item with that link id, by the names above; empty for no such item.
QVariantMap of(const QSqlDatabase &db, const QString &linkId);

// Adds them as calculated fields of the table (the current row's item); they read through the
// table's own connection, so they outlive any window that added them.
void addTo(Table &rows, const QString &linkColumn);

} // namespace ItemLookups
