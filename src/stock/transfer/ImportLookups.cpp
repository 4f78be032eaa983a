/*
 * Runs a select once for each chunk of at most 500 values. Each chunk's values are bound after
 * leading, its %1 is replaced by that many comma-joined "?", and every row goes to eachRow.
 */
#include "stock/transfer/ImportLookups.h"

#include "data/SqlRunner.h"

#include <QStringList>

bool selectWhereIn(SqlRunner &sql, const QString &select, const QVariantList &leading,
                   const QVariantList &values,
                   const std::function<void(const QSqlQuery &)> &eachRow) {
    constexpr qsizetype kValuesPerStatement = 500;
    // 1200 values run three statements (500, 500, 200); no values run none and return true.
    for (qsizetype start = 0; start < values.size(); start += kValuesPerStatement) {
        const QVariantList chunk = values.mid(start, kValuesPerStatement);
        const QString marks = QStringList(chunk.size(), QStringLiteral("?")).join(u',');
        if (!sql.forEachRow(select.arg(marks), leading + chunk, eachRow))
            return false;
    }
    return true;
}
