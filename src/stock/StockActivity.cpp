/*
 * Helpers the stock rules share: an item's activity-log key and record line, the change stamp on
 * MAS_STOCK, and the main barcode's entry in MAS_STOCK_BARCODE.
 */
#include "stock/StockActivity.h"

#include "columns/MAS_STOCK.h"
#include "core/ActivityLog.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"

QString itemLogKey(const Table &item) {
    return itemLogKey(item.text(MAS_STOCK::M_PLUCODE), item.text(MAS_STOCK::M_COLOR),
                      item.text(MAS_STOCK::M_SIZE));
}

QString itemLogKey(const QString &pluCode, const QString &attribute, const QString &size) {
    // Joined with single spaces, and empty parts still keep their separators: "1001", "", "" gives
    // "1001  ".
    return QStringList{pluCode, attribute, size}.join(u' ');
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

bool listMainBarcode(SqlRunner &sql, const QString &linkId, const QString &barcode) {
    if (barcode.isEmpty())
        return true;
    const SqlRow listed = sql.firstRow(
        QStringLiteral("SELECT M_BARCODE FROM MAS_STOCK_BARCODE WHERE M_BARCODE = ?"), {barcode});
    // A lookup error returns false. A barcode already listed, under any item, returns true without
    // inserting.
    if (!listed.ok || listed.found)
        return listed.ok;
    return sql.insert(QStringLiteral("MAS_STOCK_BARCODE"),
                      {{MAS_STOCK::M_PLULINKID, linkId}, {MAS_STOCK::M_BARCODE, barcode}});
}
