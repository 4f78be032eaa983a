#include "stock/StockActivity.h"

#include "columns/MAS_STOCK.h"
#include "core/ActivityLog.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"

QString itemLogKey(const Table &item) {
    return QStringList{item.text(MAS_STOCK::M_PLUCODE), item.text(MAS_STOCK::M_COLOR),
                       item.text(MAS_STOCK::M_SIZE)}
        .join(u' ');
}

void logStockRecord(const QString &userCode, const QString &caption, const QString &key,
                    const QString &action) {
    writeActivityLog(ActivityLog::kRecord, userCode, caption, key, action);
}

bool markItemChanged(SqlRunner &sql, const QString &linkId) {
    return sql.run(
        QStringLiteral("UPDATE MAS_STOCK SET M_UPDATE = %1 WHERE M_PLULINKID = ?").arg(sql.now()),
        {linkId});
}
