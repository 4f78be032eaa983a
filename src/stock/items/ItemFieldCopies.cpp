#include "stock/items/ItemFieldCopies.h"

#include "data/table/Table.h"

namespace {

const QString kDescription = QStringLiteral("M_DESC");
const QString kShortDescription = QStringLiteral("M_SHORTDESC");
const QString kOtherDescription = QStringLiteral("M_ODESC");
const QString kUnitCost = QStringLiteral("M_UNITCOST");
const QString kOrderCost = QStringLiteral("M_ORDERCOST");

void copyPluCode(Table &item) {
    if (item.state() != Table::State::Insert)
        return;
    const QString code = item.text(QStringLiteral("M_PLUCODE")).trimmed();
    for (const char *field : {"M_ALU", "M_LINKCODE", "M_BARCODE"})
        item.setValue(QLatin1String(field), code);
}

void copyDescription(Table &item) {
    const QString description = item.text(kDescription);
    const ColumnDef *shortColumn = item.definition().column(kShortDescription);
    if (item.text(kShortDescription).isEmpty())
        item.setValue(kShortDescription, description.left(shortColumn->length));
    if (item.text(kOtherDescription).isEmpty())
        item.setValue(kOtherDescription, description);
}

void copyUnitCost(Table &item) {
    if (item.number(kOrderCost) != 0.0)
        return;
    Table::FieldEventSuspension quiet(item, {kOrderCost});
    item.setValue(kOrderCost, item.value(kUnitCost));
}

} // namespace

ItemFieldCopies::ItemFieldCopies(Table &item) {
    item.onFieldChanged(QStringLiteral("M_PLUCODE"),
                        [](Table &t, const QString &) { copyPluCode(t); });
    item.onFieldChanged(kDescription, [](Table &t, const QString &) { copyDescription(t); });
    item.onFieldChanged(kUnitCost, [](Table &t, const QString &) { copyUnitCost(t); });
}
