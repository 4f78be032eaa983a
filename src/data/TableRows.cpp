/*
 * Inserts a batch of rows into one table: a single INSERT with one ? per column is prepared once,
 * then each row's values are bound by position and executed in turn, stopping at the first
 * failure.
 */
#include "data/TableRows.h"

bool insertTableRows(QSqlQuery &query, const TableRows &rows) {
    QStringList placeholders;
    placeholders.fill(QStringLiteral("?"), rows.columns.size());
    if (!query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(rows.table, rows.columns.join(QLatin1String(", ")),
                                placeholders.join(QLatin1String(", ")))))
        return false;
    for (const QVariantList &row : rows.rows) {
        for (const QVariant &value : row)
            query.addBindValue(value);
        if (!query.exec())
            return false;
    }
    return true;
}
