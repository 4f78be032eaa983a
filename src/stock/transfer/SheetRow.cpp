#include "stock/transfer/SheetRow.h"

#include "stock/transfer/ImportNumbers.h"

const QString SheetRow::kPass = QStringLiteral("Pass");

SheetRow SheetRow::fromCells(const QStringList &cells, int sheetRow) {
    const auto cell = [&cells](int column) { return cells.value(column - 1).trimmed(); };
    SheetRow row;
    row.sheetRow = sheetRow;
    row.pluCode = cell(1);
    row.description = cells.value(1);
    row.barcode = cell(3);
    row.unitCost = importNumber(cell(4));
    row.group = cell(5);
    row.department = cell(6);
    row.category = cell(7);
    row.brand = cell(8);
    row.price = importNumber(cell(9));
    row.supplier = cell(10);
    for (int tax = 0; tax < 4; ++tax)
        row.posTaxes[tax] = cell(11 + tax);
    row.taxCode = cell(15);
    row.taxInclusive = cell(16);
    row.taxRate = importNumber(cell(17));
    row.openingBalance = importNumber(cell(18));
    row.log = kPass;
    return row;
}
