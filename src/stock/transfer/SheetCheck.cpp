#include "stock/transfer/SheetCheck.h"

#include "core/Progress.h"
#include "data/SqlRunner.h"
#include "stock/transfer/ImportLookups.h"
#include "stock/transfer/ImportNumbers.h"

#include <QSet>
#include <QSqlQuery>

namespace {

QVariantList distinctValues(const QList<SheetRow> &rows, QString SheetRow::*member) {
    QSet<QString> seen;
    QVariantList values;
    for (const SheetRow &row : rows) {
        const QString &value = row.*member;
        if (!value.isEmpty() && !seen.contains(value)) {
            seen.insert(value);
            values.append(value);
        }
    }
    return values;
}

// Collects the first column of every row a select gives into codes.
auto into(QSet<QString> &codes) {
    return [&codes](const QSqlQuery &row) { codes.insert(row.value(0).toString()); };
}

} // namespace

std::optional<QList<SheetRow>> SheetCheck::check(const QList<QStringList> &cells,
                                                 Progress &progress, QString *errorText) {
    QList<SheetRow> rows;
    rows.reserve(cells.size());
    for (qsizetype i = 0; i < cells.size(); ++i)
        rows.append(SheetRow::fromCells(cells.at(i), int(i) + 2));

    SqlRunner sql(m_db);
    QSet<QString> storedPluCodes;
    QSet<QString> storedBarcodes;
    const QVariantList pluCodes = distinctValues(rows, &SheetRow::pluCode);
    const QVariantList barcodes = distinctValues(rows, &SheetRow::barcode);
    if (!selectWhereIn(sql,
                       QStringLiteral("SELECT M_PLUCODE FROM MAS_STOCK WHERE M_PLUCODE IN (%1)"),
                       {}, pluCodes, into(storedPluCodes)) ||
        !selectWhereIn(sql,
                       QStringLiteral("SELECT M_BARCODE FROM MAS_STOCK WHERE M_BARCODE IN (%1)"),
                       {}, barcodes, into(storedBarcodes)) ||
        !selectWhereIn(sql,
                       QStringLiteral("SELECT M_BARCODE FROM MAS_STOCK_BARCODE "
                                      "WHERE M_BARCODE IN (%1)"),
                       {}, barcodes, into(storedBarcodes))) {
        *errorText = sql.lastErrorText();
        return std::nullopt;
    }

    progress.start(QStringLiteral("Checking"), rows.size());
    QSet<QString> sheetPluCodes;
    QSet<QString> sheetBarcodes;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SheetRow &row = rows[i];
        const auto fails = [&row](bool failed, const QString &text) {
            if (failed)
                row.log = text;
        };
        // A barcode is one item's, among the main and the additional barcodes alike, and so
        // among the rows of the sheet too.
        if (sheetPluCodes.contains(row.pluCode))
            row.log = QStringLiteral("Excel Code Duplicate!");
        else if (storedPluCodes.contains(row.pluCode))
            row.log = QStringLiteral("PLU Code Duplicate!");
        else if (!row.barcode.isEmpty() &&
                 (storedBarcodes.contains(row.barcode) || sheetBarcodes.contains(row.barcode)))
            row.log = QStringLiteral("BarCode Duplicate!");
        sheetPluCodes.insert(row.pluCode);
        sheetBarcodes.insert(row.barcode);

        const QStringList &cellsOfRow = cells.at(i);
        const auto empty = [&cellsOfRow](int column) {
            return cellsOfRow.value(column - 1).trimmed().isEmpty();
        };
        const std::pair<int, const char *> required[] = {
            {5, "Group Not Found!"},          {6, "Department Not Found!"},
            {7, "Category Not Found!"},       {8, "Brand Not Found!"},
            {10, "Supplier Not Found!"},      {11, "Tax1 Not Found!"},
            {12, "Tax2 Not Found!"},          {13, "Tax3 Not Found!"},
            {14, "Tax4 Not Found!"},          {15, "Tax Code Not Found!"},
            {16, "Tax Inclusive Not Found!"}, {17, "Tax Rate Not Found!"},
            {18, "Opening Bal. Not Found!"}};
        for (const auto &[column, text] : required)
            fails(empty(column), QLatin1String(text));
        // A number cell that is not a number is the row's error, never a 0.
        for (int column : {4, 9, 17, 18}) {
            const QString value = cellsOfRow.value(column - 1);
            const bool mayBeEmpty = column == 17 || column == 18;
            if ((mayBeEmpty && value.trimmed().isEmpty()) || importNumber(value))
                continue;
            row.log = notANumberText(
                QStringLiteral("Row %1, column %2").arg(row.sheetRow).arg(column), value);
        }
        if (i % 256 == 0)
            progress.step(i);
    }
    progress.finish();
    return rows;
}

int SheetCheck::passes(const QList<SheetRow> &rows) {
    return int(
        std::count_if(rows.begin(), rows.end(), [](const SheetRow &row) { return row.passed(); }));
}
