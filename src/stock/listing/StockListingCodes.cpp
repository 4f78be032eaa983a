/*
 * Loads every code of one filter pair. It picks the look-up table for the field, limits tax codes
 * to the sales group, and reads code, description and other description of each row in code order,
 * trimmed of spaces.
 */
#include "stock/listing/StockListingCodes.h"

#include "data/SqlRunner.h"
#include "masters/pricing/TaxSetup.h"

#include <QSqlQuery>

namespace StockListingCodes {

QList<StockCode> load(const QSqlDatabase &database, StockFilterField field, Messages &messages) {
    QString table;
    QVariantList values;
    QString where;
    switch (field) {
    case StockFilterField::Brand:
        table = QStringLiteral("MAS_BRAND");
        break;
    case StockFilterField::Category:
        table = QStringLiteral("MAS_CATEGORY");
        break;
    case StockFilterField::Group:
        table = QStringLiteral("MAS_GROUP");
        break;
    case StockFilterField::Department:
        table = QStringLiteral("MAS_DEPARTMENT");
        break;
    case StockFilterField::PriceLevel:
        table = QStringLiteral("MAS_PRICELEVEL");
        break;
    case StockFilterField::Supplier:
        table = QStringLiteral("MAS_SUPPLIER");
        break;
    case StockFilterField::Shelf:
        table = QStringLiteral("MAS_SHELF");
        break;
    case StockFilterField::TaxCode:
        table = QStringLiteral("MAS_TAX");
        where = QStringLiteral(" WHERE M_TAX_GROUP = ?");
        // Bound as a parameter to the placeholder in the WHERE clause.
        values.append(TaxSetup::kSalesGroup);
        break;
    // Fields without a code table, such as the typed pairs, return empty without a query.
    default:
        return {};
    }
    // Tax codes have no other description.
    const QString otherDescription =
        field == StockFilterField::TaxCode ? QStringLiteral("M_DESC") : QStringLiteral("M_ODESC");
    QList<StockCode> codes;
    SqlRunner sql(database, messages);
    // Read failures are reported to messages by SqlRunner.
    sql.forEachRow(
        QStringLiteral("SELECT M_CODE, M_DESC, ") + otherDescription + QStringLiteral(" FROM ") +
            table + where + QStringLiteral(" ORDER BY M_CODE"),
        values, [&codes](const QSqlQuery &row) {
            // Read by position: 0 code, 1 description, 2 other description. For tax codes columns
            // 1 and 2 are both M_DESC.
            codes.append({row.value(0).toString().trimmed(), row.value(1).toString().trimmed(),
                          row.value(2).toString().trimmed()});
        });
    return codes;
}

} // namespace StockListingCodes
