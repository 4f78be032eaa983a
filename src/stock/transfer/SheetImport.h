#pragma once

#include "stock/prices/PriceRow.h"
#include "stock/transfer/SheetRow.h"
#include "stock/transfer/StockImportTarget.h"

#include <QList>
#include <QSqlDatabase>

class ExcelImportLog;
class Progress;

struct SheetImportOutcome {
    int imported = 0;
    bool finished = false;
    QString errorText;  // the row that stopped the import and why
    QString notANumber; // a number cell that is no number, for which nothing was imported

    // "Import Done!", and why nothing was imported when nothing was.
    QString closingText() const;
};

// OK of "Data Detail": each row that passed becomes a new item with its additional barcode,
// its opening balance at the default store and its price row at the store's level; every row
// gets its line in the import log. A row is all or nothing; the import stops at the first row
// the database refuses, and the rows before it stay. A number cell of any row that is no number
// imports nothing at all: the sheet is not what its columns say.
class SheetImport {
public:
    SheetImport(QSqlDatabase db, const StockImportTarget &target, const PricingSettings &pricing)
        : m_db(db), m_target(target), m_pricing(pricing) {}

    SheetImportOutcome run(const QList<SheetRow> &rows, ExcelImportLog &log, Progress &progress);

    static constexpr int kRowsPerTransaction = 500;

private:
    QSqlDatabase m_db;
    StockImportTarget m_target;
    PricingSettings m_pricing;
};
