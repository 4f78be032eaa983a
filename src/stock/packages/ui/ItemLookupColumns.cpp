/*
 * Installs drawing delegates on a grid's looked-up columns. Each delegate takes the row's link id
 * from the hidden link column and fetches that item's facts with ItemLookups::of. The facts are
 * cached per link id in a map shared by all delegates, and the map is emptied whenever the table's
 * content changes. A column gets a delegate only when its field matches the unit cost, the total
 * cost, the type, or starts with ITEM_.
 */
#include "stock/packages/ui/ItemLookupColumns.h"

#include "columns/MAS_STOCK_HM.h"
#include "core/NumberFormat.h"
#include "data/table/Table.h"
#include "data/ui/BrowseGrid.h"
#include "stock/codes/ui/LookupDelegate.h"
#include "stock/details/PackageComponentRules.h"
#include "stock/items/ItemTypes.h"
#include "stock/packages/ItemLookups.h"
#include "stock/prices/PriceRowComputation.h"

#include <memory>

namespace {

// Field names match without regard to case; a missing field gives -1.
int columnOf(const BrowseGrid &grid, const QString &field) {
    for (int i = 0; i < grid.columns().size(); ++i) {
        if (grid.columns().at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// A code with no known name is shown as the code itself.
QString typeName(const QString &code) {
    for (const CodeName &type : itemTypeNames()) {
        if (type.code == code)
            return type.name;
    }
    return code;
}

} // namespace

void showItemLookups(BrowseGrid &grid, Table &rows, const QString &linkColumn,
                     const PricingSettings &pricing) {
    const int link = columnOf(grid, linkColumn);
    const int qty = columnOf(grid, MAS_STOCK_HM::M_QTY);
    grid.setColumnHidden(link, true);
    // The cache is shared through a pointer, so the delegates and the clearing connection all see
    // one map that outlives this call; the connection ends with the grid.
    auto items = std::make_shared<QHash<QString, QVariantMap>>();
    QObject::connect(&rows, &Table::contentChanged, &grid, [items] { items->clear(); });
    const QSqlDatabase db = rows.database();
    // Two rows with the same link id cost one ItemLookups read until the next content change.
    const auto factsOf = [items, db, link](const QModelIndex &index) {
        const QString linkId = index.sibling(index.row(), link).data(Qt::EditRole).toString();
        auto known = items->find(linkId);
        if (known == items->end())
            known = items->insert(linkId, ItemLookups::of(db, linkId));
        return *known;
    };
    const QString cost = pricing.pictures.cost.standardPicture;
    for (int column = 0; column < grid.columns().size(); ++column) {
        const QString field = grid.columns().at(column).field;
        LookupDelegate::Text text;
        if (field == PackageComponentRules::kUnitCost) {
            text = [factsOf, cost](const QModelIndex &index) {
                return formatNumber(factsOf(index).value(ItemLookups::kUnitCost).toDouble(), cost);
            };
        } else if (field == PackageComponentRules::kTotalCost) {
            // pricing is copied into the lambda, so the delegate does not depend on the caller's
            // settings object. The quantity is read from the row at draw time, so a changed
            // quantity shows without a new lookup.
            text = [factsOf, cost, qty, pricing](const QModelIndex &index) {
                const double quantity =
                    index.sibling(index.row(), qty).data(Qt::EditRole).toDouble();
                const double unitCost = factsOf(index).value(ItemLookups::kUnitCost).toDouble();
                return formatNumber(totalCost(unitCost, quantity, pricing), cost);
            };
        } else if (field == ItemLookups::kType) {
            text = [factsOf](const QModelIndex &index) {
                return typeName(factsOf(index).value(ItemLookups::kType).toString());
            };
        } else if (field.startsWith(QLatin1String("ITEM_"))) {
            text = [factsOf, field](const QModelIndex &index) {
                return factsOf(index).value(field).toString();
            };
        }
        if (text)
            grid.setItemDelegateForColumn(column, new LookupDelegate(text, &grid));
    }
}
