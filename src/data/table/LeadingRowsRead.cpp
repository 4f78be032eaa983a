/*
 * Decides, once for each read, whether SQLite's plan sorts the filtered rows while the unfiltered
 * order does not, and builds ordered reads from either end or from a key.
 */
#include "data/table/LeadingRowsRead.h"

#include "data/SqlRunner.h"

#include <QSqlQuery>

namespace {

bool planSorts(QSqlDatabase db, const BoundSql &read) {
    bool sorts = false;
    SqlRunner(db).forEachRow(QStringLiteral("EXPLAIN QUERY PLAN ") + read.text, read.values,
                             [&sorts](const QSqlQuery &step) {
                                 // Column 3 of EXPLAIN QUERY PLAN is the step's text; a temporary
                                 // B-tree for ORDER BY means the rows are sorted rather than read
                                 // in index order.
                                 if (step.value(3).toString() ==
                                     QLatin1String("USE TEMP B-TREE FOR ORDER BY"))
                                     sorts = true;
                             });
    return sorts;
}

} // namespace

bool LeadingRowsRead::pays(QSqlDatabase db, const TableQuery &query) {
    // A range alone (a detail's rows of its master) is read through the range's own index.
    if (query.dialect() != SqlDialect::Sqlite || !query.hasFilter())
        return false;
    const BoundSql read = query.selectFirst(1);
    if (read.text == m_asked.text && read.values == m_asked.values)
        return m_pays;
    // The same query with no filter and no range shows whether the order alone has an index to
    // walk.
    TableQuery whole = query;
    whole.setFilter({});
    whole.setRange({}, {});
    m_asked = read;
    m_pays = planSorts(db, read) && !planSorts(db, whole.selectFirst(1));
    return m_pays;
}

BoundSql LeadingRowsRead::inOrder(const TableQuery &query, const QVariantList &key, bool forward,
                                  int limit) {
    if (key.isEmpty())
        return forward ? query.selectFirst(limit) : query.selectLast(limit);
    return forward ? query.selectAfter(key, limit) : query.selectBefore(key, limit);
}
