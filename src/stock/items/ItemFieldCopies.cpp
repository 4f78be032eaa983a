/*
 * Registers field-change handlers on the item table at construction, so edits to the PLU code,
 * description or unit cost fill dependent fields. The handlers are captureless lambdas that act on
 * the table they are given, so the object holds no state.
 */
#include "stock/items/ItemFieldCopies.h"

#include "columns/MAS_STOCK.h"
#include "data/table/Table.h"

namespace {

void copyPluCode(Table &item) {
    // Only a new item's codes follow its PLU code; an existing item's codes stay as they are.
    if (item.state() != Table::State::Insert)
        return;
    const QString code = item.text(MAS_STOCK::M_PLUCODE).trimmed();
    for (const QString &field : {MAS_STOCK::M_ALU, MAS_STOCK::M_LINKCODE, MAS_STOCK::M_BARCODE})
        item.setValue(field, code);
}

void copyDescription(Table &item) {
    const QString description = item.text(MAS_STOCK::M_DESC);
    const ColumnDef *shortColumn = item.definition().column(MAS_STOCK::M_SHORTDESC);
    // The short description takes at most the column's length. Example: a 40-character description
    // into a 20-long column keeps the first 20.
    if (item.text(MAS_STOCK::M_SHORTDESC).isEmpty())
        item.setValue(MAS_STOCK::M_SHORTDESC, description.left(shortColumn->length));
    if (item.text(MAS_STOCK::M_ODESC).isEmpty())
        item.setValue(MAS_STOCK::M_ODESC, description);
}

void copyUnitCost(Table &item) {
    // A non-zero order cost is kept, so only a zero cost follows the unit cost.
    if (item.number(MAS_STOCK::M_ORDERCOST) != 0.0)
        return;
    // The order cost's own change events are suspended during the copy, so its handlers do not run
    // for it.
    Table::FieldEventSuspension quiet(item, {MAS_STOCK::M_ORDERCOST});
    item.setValue(MAS_STOCK::M_ORDERCOST, item.value(MAS_STOCK::M_UNITCOST));
}

} // namespace

ItemFieldCopies::ItemFieldCopies(Table &item) {
    item.onFieldChanged(MAS_STOCK::M_PLUCODE, [](Table &t, const QString &) { copyPluCode(t); });
    item.onFieldChanged(MAS_STOCK::M_DESC, [](Table &t, const QString &) { copyDescription(t); });
    item.onFieldChanged(MAS_STOCK::M_UNITCOST, [](Table &t, const QString &) { copyUnitCost(t); });
}
