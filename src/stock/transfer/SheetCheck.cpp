/*
 * Checks each row of a spreadsheet import before anything is written. The codes already stored are
 * fetched up front in three selectWhereIn lookups, then every row is checked in sheet order
 * against them and against the earlier rows of the sheet. Each failing check overwrites row.log,
 * so the last one wins, while a row's first number error is kept apart so numberError can stop the
 * whole import. Only a row that passes reserves its barcode against later rows.
 */
#include "stock/transfer/SheetCheck.h"

#include "core/Progress.h"
#include "data/SelectWhereIn.h"
#include "data/SqlRunner.h"
#include "stock/transfer/ImportNumbers.h"
#include "stock/transfer/ImportPricing.h"
#include "stock/transfer/ImportText.h"

#include <QSet>
#include <QSqlQuery>

namespace {

// Non-empty values in first-seen order, each once, so the lookups bind no duplicates.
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
    // The lambda keeps a reference to codes, which must outlive the select it is passed to.
    return [&codes](const QSqlQuery &row) { codes.insert(row.value(0).toString()); };
}

// The codes the work list keeps wider than the item's columns that take them: each is the row's
// error when it is wider than its column.
struct NarrowColumn {
    QString SheetRow::*member;
    int tax; // a POS tax flag's index instead of member, or -1
    const char *caption;
    // From the catalogue; 0 for an undeclared column, which then refuses any non-empty value.
    int width;
};

std::vector<NarrowColumn> narrowColumns() {
    const auto stock = [](const char *column) {
        return ImportText::width(QStringLiteral("MAS_STOCK"), QLatin1String(column));
    };
    // The tax code must fit both the MAS_STOCK and the MAS_STOCK_PRICE column, so it is held to
    // the narrower width.
    const int taxCodeWidth =
        std::min(stock("M_SALES_TAX"), ImportText::width(QStringLiteral("MAS_STOCK_PRICE"),
                                                         QStringLiteral("M_SALES_TAX")));
    return {
        {&SheetRow::group, -1, "Group", stock("M_GROUP")},
        {&SheetRow::department, -1, "Department", stock("M_DEPARTMENT")},
        {&SheetRow::category, -1, "Category", stock("M_CATEGORY")},
        {&SheetRow::brand, -1, "Brand", stock("M_BRAND")},
        {&SheetRow::supplier, -1, "Supplier", stock("M_DEFAULT_SUPPLIER")},
        {nullptr, 0, "Tax1", stock("M_TAX1")},
        {nullptr, 1, "Tax2", stock("M_TAX2")},
        {nullptr, 2, "Tax3", stock("M_TAX3")},
        {nullptr, 3, "Tax4", stock("M_TAX4")},
        {&SheetRow::taxCode, -1, "Tax Code", taxCodeWidth},
        {&SheetRow::taxInclusive, -1, "Tax Inclusive",
         ImportText::width(QStringLiteral("MAS_STOCK_PRICE"), QStringLiteral("M_TAX_INCLUSIVE"))}};
}

QString tooWideText(const NarrowColumn &column) {
    // Width 1 reads "Tax Inclusive Over 1 Character!"; any other width takes the plural.
    return QStringLiteral("%1 Over %2 Character%3!")
        .arg(QLatin1String(column.caption))
        .arg(column.width)
        .arg(column.width == 1 ? QString() : QStringLiteral("s"));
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
    // Barcodes are looked up in both the main and the additional barcode table, into one set. A
    // failing lookup stops the check with the runner's last error, so errorText must not be null.
    if (!selectWhereIn(sql, QStringLiteral("SELECT M_PLUCODE FROM MAS_STOCK WHERE M_PLUCODE %1"),
                       {}, pluCodes, into(storedPluCodes)) ||
        !selectWhereIn(sql, QStringLiteral("SELECT M_BARCODE FROM MAS_STOCK WHERE M_BARCODE %1"),
                       {}, barcodes, into(storedBarcodes)) ||
        !selectWhereIn(sql,
                       QStringLiteral("SELECT M_BARCODE FROM MAS_STOCK_BARCODE "
                                      "WHERE M_BARCODE %1"),
                       {}, barcodes, into(storedBarcodes))) {
        *errorText = sql.lastErrorText();
        return std::nullopt;
    }

    progress.start(QStringLiteral("Checking"), rows.size());
    QSet<QString> sheetPluCodes;
    QSet<QString> sheetBarcodes;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SheetRow &row = rows[i];
        // Sets the log only on failure, so a later failing check replaces an earlier one's text.
        const auto fails = [&row](bool failed, const QString &text) {
            if (failed)
                row.log = text;
        };
        // A barcode is one item's, among the main and the additional barcodes alike, and so
        // among the rows of the sheet that import too.
        if (sheetPluCodes.contains(row.pluCode))
            row.log = QStringLiteral("Excel Code Duplicate!");
        else if (storedPluCodes.contains(row.pluCode))
            row.log = QStringLiteral("PLU Code Duplicate!");
        else if (!row.barcode.isEmpty() &&
                 (storedBarcodes.contains(row.barcode) || sheetBarcodes.contains(row.barcode)))
            row.log = QStringLiteral("BarCode Duplicate!");
        // Every row's PLU code is taken, passing or not, so a later row with the same code is an
        // Excel duplicate.
        sheetPluCodes.insert(row.pluCode);

        const QStringList &cellsOfRow = cells.at(i);
        const auto empty = [&cellsOfRow](int column) {
            // Columns are 1-based; a cell beyond the row's end reads as empty.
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
        // Built once, on the first check, from the catalogue's widths.
        static const std::vector<NarrowColumn> narrow = narrowColumns();
        for (const NarrowColumn &column : narrow) {
            const QString &value = column.member ? row.*column.member : row.posTaxes[column.tax];
            fails(value.size() > column.width, tooWideText(column));
        }
        // A number cell that is not a number is the row's error, never a 0.
        for (int column : {4, 9, 17, 18}) {
            const QString value = cellsOfRow.value(column - 1);
            // Tax rate and opening balance may be empty here, because an empty one already failed
            // the row as Not Found.
            const bool mayBeEmpty = column == 17 || column == 18;
            if ((mayBeEmpty && value.trimmed().isEmpty()) || importNumber(value))
                continue;
            row.log = notANumberText(
                QStringLiteral("Row %1, column %2").arg(row.sheetRow).arg(column), value);
            // log takes each bad column's text in turn, while numberError keeps the row's first.
            if (row.numberError.isEmpty())
                row.numberError = row.log;
        }
        // Only rows whose price and cost both hold values are priced. Any Tax Inclusive text but
        // "T" prices the tax on top, and a missing rate counts as 0.
        if (row.unitCost && row.price) {
            const QString overflow =
                sheetImportPrice(*row.price, *row.unitCost, row.taxRate.value_or(0.0),
                                 row.taxInclusive == u"T", m_pricing)
                    .unstorableFigure();
            fails(!overflow.isEmpty(),
                  unstorableFigureText(QStringLiteral("Row %1").arg(row.sheetRow), *row.price,
                                       *row.unitCost, overflow));
        }
        // Runs last and stops at the first cell holding a control character, so that error is what
        // the row shows whenever there is one.
        for (int column = 1; column <= SheetRow::kColumns; ++column) {
            const std::optional<QString> error = ImportText::controlCharacterError(
                [&] { return QStringLiteral("Row %1, column %2").arg(row.sheetRow).arg(column); },
                cellsOfRow.value(column - 1));
            if (error) {
                row.log = *error;
                break;
            }
        }
        // A row that fails takes no barcode from the rows after it.
        if (row.passed())
            sheetBarcodes.insert(row.barcode);
        // Progress moves every 256 rows, starting at row 0.
        if (i % 256 == 0)
            progress.step(i);
    }
    progress.finish();
    return rows;
}

QString SheetCheck::numberError(const QList<SheetRow> &rows) {
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [](const SheetRow &row) { return !row.numberError.isEmpty(); });
    // The first in sheet order; each row keeps its own first bad number cell.
    return found == rows.end() ? QString() : found->numberError;
}

int SheetCheck::passes(const QList<SheetRow> &rows) {
    return int(
        std::count_if(rows.begin(), rows.end(), [](const SheetRow &row) { return row.passed(); }));
}
