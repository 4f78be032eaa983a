#include "stock/packages/ItemLookups.h"

#include "data/SqlRunner.h"
#include "data/table/Table.h"

void ItemLookups::addTo(Table &rows, const QString &linkColumn) {
    const QList<std::pair<QString, QString>> lookups = {
        {kDescription, QStringLiteral("M_DESC")},
        {kAttribute, QStringLiteral("M_COLOR")},
        {kSize, QStringLiteral("M_SIZE")},
        {kType, QStringLiteral("M_TYPE")},
        {kStockPack, QStringLiteral("M_STOCKPACK")}};
    const QSqlDatabase db = rows.database();
    for (const auto &[name, column] : lookups) {
        const QString sql =
            QStringLiteral("SELECT %1 FROM MAS_STOCK WHERE M_PLULINKID = ?").arg(column);
        rows.addCalculatedField(name, [db, sql, linkColumn](const RecordValues &row) {
            return SqlRunner(db).firstRow(sql, {row.value(linkColumn)}).value(0);
        });
    }
}
