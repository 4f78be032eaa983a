/*
 * Writes a picked item's keys into a row: a package's component row, or a purchase-with-purchase
 * offer item row. The PLU code, link code and link id are read from MAS_STOCK by link id. While
 * the values are written, the field events of the row's PLU code column are suspended. Starting
 * values are set only for a new row, or for any row when restart is given.
 */
#include "stock/packages/PickedItem.h"

#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_HM.h"
#include "columns/MAS_STOCK_PURC_AMT.h"
#include "core/Messages.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "stock/details/PackageComponentRules.h"

namespace {

// The three columns come back in the order the callers read them by index: PLU code, link code,
// link id.
SqlRow itemKeys(SqlRunner &sql, const QString &linkId) {
    return sql.firstRow(QStringLiteral("SELECT M_PLUCODE, M_LINKCODE, M_PLULINKID FROM MAS_STOCK "
                                       "WHERE M_PLULINKID = ?"),
                        {linkId});
}

} // namespace

bool PickedItem::intoComponent(Table &components, const Table &package, const QString &pickedLinkId,
                               SqlRunner &sql, Messages &messages) {
    const SqlRow item = itemKeys(sql, pickedLinkId);
    const std::optional<bool> within = PackageComponentRules::wouldContainItself(
        sql, package.text(MAS_STOCK::M_PLULINKID), pickedLinkId);
    // An item that is not found, a failed read or a failed check returns false with no message.
    if (!item.found || !within)
        return false;
    if (*within) {
        messages.error(PackageComponentRules::kContainsItself);
        return false;
    }
    // Only a row being inserted gets a quantity, so an edited row keeps the quantity it had.
    const bool isNew = components.state() == Table::State::Insert;
    Table::FieldEventSuspension quiet(components, {MAS_STOCK_HM::M_HMPLUCODE});
    // The package's keys are copied from the package table's current row.
    for (const QString &column :
         {MAS_STOCK_HM::M_PLUCODE, MAS_STOCK_HM::M_LINKCODE, MAS_STOCK_HM::M_PLULINKID})
        components.setValue(column, package.value(column));
    components.setValue(MAS_STOCK_HM::M_HMPLUCODE, item.value(0));
    components.setValue(MAS_STOCK_HM::M_HMLINKCODE, item.value(1));
    components.setValue(MAS_STOCK_HM::M_HMPLULINKID, item.value(2));
    if (isNew)
        components.setValue(MAS_STOCK_HM::M_QTY, 1.0);
    return true;
}

bool PickedItem::intoOfferItem(Table &offerItems, const QString &pickedLinkId, const QString &level,
                               SqlRunner &sql, bool restart) {
    const SqlRow item = itemKeys(sql, pickedLinkId);
    if (!item.found)
        return false;
    // restart applies the starting quantity, level and price to an existing row as well.
    const bool start = restart || offerItems.state() == Table::State::Insert;
    Table::FieldEventSuspension quiet(offerItems, {MAS_STOCK_PURC_AMT::M_PLUCODE});
    offerItems.setValue(MAS_STOCK_PURC_AMT::M_PLUCODE, item.value(0));
    offerItems.setValue(MAS_STOCK_PURC_AMT::M_LINKCODE, item.value(1));
    offerItems.setValue(MAS_STOCK_PURC_AMT::M_PLULINKID, item.value(2));
    if (start) {
        offerItems.setValue(MAS_STOCK_PURC_AMT::M_QTY, 1.0);
        offerItems.setValue(MAS_STOCK_PURC_AMT::M_LEVEL, level);
        offerItems.setValue(MAS_STOCK_PURC_AMT::M_PRICE, 0.0);
    }
    return true;
}
