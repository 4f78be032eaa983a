#pragma once

#include "stock/prices/PriceRow.h"
#include "stock/transfer/SheetRow.h"

#include <QList>
#include <QSqlDatabase>

class Progress;

// The checks of a spreadsheet import, each row in file order: its result starts as "Pass" and
// each failing check replaces it, so the last one that fails is what the row shows. Beyond the
// duplicates and the empty cells, a row fails when the import could not write it: a code wider
// than the item's column, a number cell that is no plain number, a price row figure too large
// to store, a cell holding a control character. A row that passes imports, unless a number cell
// of any row is no number: then nothing imports.
class SheetCheck {
public:
    // pricing rounds the price row's figures, which must be storable for a row to pass.
    SheetCheck(QSqlDatabase db, const PricingSettings &pricing) : m_db(db), m_pricing(pricing) {}

    // The checked rows; empty with *errorText when the database could not be asked.
    std::optional<QList<SheetRow>> check(const QList<QStringList> &cells, Progress &progress,
                                         QString *errorText);

    static int passes(const QList<SheetRow> &rows);
    // The first row's number cell that is no number, which stops the whole import; empty when
    // there is none.
    static QString numberError(const QList<SheetRow> &rows);

private:
    QSqlDatabase m_db;
    PricingSettings m_pricing;
};
