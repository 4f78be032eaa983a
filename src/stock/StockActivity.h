#pragma once

#include <QString>

class SqlRunner;
class Table;

// The key the activity log records for an item: its PLU code, attribute and size.
QString itemLogKey(const Table &item);
QString itemLogKey(const QString &pluCode, const QString &attribute, const QString &size);
// A "#3  " line of the activity log for a stock record.
void logStockRecord(const QString &userCode, const QString &caption, const QString &key,
                    const QString &action);
// Marks the item changed (M_UPDATE = the database's now) so the terminals fetch it again.
bool markItemChanged(SqlRunner &sql, const QString &linkId);
// The main barcode is always one of the item's barcodes too; an item without one adds nothing.
bool listMainBarcode(SqlRunner &sql, const QString &linkId, const QString &barcode);

inline const QString kPostAction = QStringLiteral("Post");
inline const QString kDeleteAction = QStringLiteral("Delete");
