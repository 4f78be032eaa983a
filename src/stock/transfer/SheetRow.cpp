/*
 * Turns one worksheet row's cells into a SheetRow, cutting each text to its work-list width and
 * reading the number cells.
 */
#include "stock/transfer/SheetRow.h"

#include "stock/transfer/ImportNumbers.h"

const QString SheetRow::kPass = QStringLiteral("Pass");

SheetRow SheetRow::fromCells(const QStringList &cells, int sheetRow) {
    // Columns are 1-based. A width of -1 keeps the whole trimmed text, because left treats a
    // negative count as all.
    const auto cell = [&cells](int column, int width = -1) {
        return cells.value(column - 1).trimmed().left(width);
    };
    const auto code = [&cell](int column) { return cell(column, kCodeWidth); };
    SheetRow row;
    row.sheetRow = sheetRow;
    row.pluCode = cell(1, kPluCodeWidth);
    // Column 2 keeps its spaces and is only cut to 40 characters.
    row.description = cells.value(1).left(kDescriptionWidth);
    row.barcode = cell(3, kBarcodeWidth);
    row.unitCost = importNumber(cell(4));
    row.group = code(5);
    row.department = code(6);
    row.category = code(7);
    row.brand = code(8);
    row.price = importNumber(cell(9));
    row.supplier = code(10);
    for (int tax = 0; tax < 4; ++tax)
        row.posTaxes[tax] = code(11 + tax);
    row.taxCode = code(15);
    row.taxInclusive = code(16);
    row.taxRate = importNumber(cell(17));
    row.openingBalance = importNumber(cell(18));
    // Every row starts as passing, and numberError stays empty here.
    row.log = kPass;
    return row;
}
