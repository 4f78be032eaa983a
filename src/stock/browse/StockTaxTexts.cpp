/*
 * Reads tax rows of MAS_TAX by group and code and formats them for the tax page.
 */
#include "stock/browse/StockTaxTexts.h"

#include "data/SqlRunner.h"

QString StockTaxTexts::posTaxText(SqlRunner &sql, int box) {
    // Box 3 looks up the code "TAX3" in the group "POS".
    const SqlRow row = sql.firstRow(
        QStringLiteral("SELECT M_TAX_CODE, M_DESC, M_RATE FROM MAS_TAX WHERE M_TAX_GROUP = ? "
                       "AND M_CODE = ?"),
        {QStringLiteral("POS"), QStringLiteral("TAX%1").arg(box)});
    if (!row.found)
        return QStringLiteral("N/A");
    // The code and description are trimmed; QString::number drops a zero fraction, so a rate of
    // 6.0 shows as "(6%)".
    return row.value(0).toString().trimmed() + QStringLiteral(" - ") +
           row.value(1).toString().trimmed() + QStringLiteral(" (") +
           QString::number(row.value(2).toDouble()) + QStringLiteral("%)");
}

std::optional<StockTaxTexts::Tax> StockTaxTexts::tax(SqlRunner &sql, const QString &group,
                                                     const QString &code) {
    const SqlRow row = sql.firstRow(
        QStringLiteral("SELECT M_DESC, M_RATE FROM MAS_TAX WHERE M_TAX_GROUP = ? AND M_CODE = ?"),
        {group, code});
    if (!row.found)
        return std::nullopt;
    // The description is returned as stored, without trimming.
    return Tax{row.value(0).toString(), row.value(1).toDouble()};
}
