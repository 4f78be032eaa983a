#pragma once

#include "data/master/MasterFileDefinition.h"

#include <QString>

class BrowseGrid;
class Table;
struct PricingSettings;

// The grid's columns that show the item each row names (the ItemLookups names, and a component's
// unit and total cost) drawn per row from that item, read once per item while the rows stay as
// they are. The row's link id comes from the grid's link column, which is hidden.
void showItemLookups(BrowseGrid &grid, Table &rows, const QString &linkColumn,
                     const PricingSettings &pricing);

// A grid column drawn by showItemLookups: never typed into.
inline GridColumn lookedUpColumn(const QString &field, const char *title, int width) {
    return {field, QLatin1String(title), width, {}, false, {}, {}, true};
}
