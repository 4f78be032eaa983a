#pragma once

#include "data/table/TableQuery.h"

#include <QSqlDatabase>

// SQLite's planner may read a filter through the filter's own index and sort every row it finds
// (tens of thousands for a brand at a million items) where walking the order's index would stop
// after the rows wanted. There, rows in order are first sought among the order's next
// `kLeadingRows` rows only (TableQuery::selectAmongLeading): as many rows as wanted found there
// are the rows the full read gives.
class LeadingRowsRead {
public:
    static constexpr int kLeadingRows = 4000;

    // Whether reading the query's rows in order pays to try the leading rows first: SQLite's plan
    // for a filter sorts them, while the order alone has an index to walk. The plan is asked once
    // for each filter, order and range, not on every read.
    bool pays(QSqlDatabase db, const TableQuery &query);
    // The rows after (or before) the key, or from either end without one.
    static BoundSql inOrder(const TableQuery &query, const QVariantList &key, bool forward,
                            int limit);

private:
    BoundSql m_asked; // the read whose plan was last asked
    bool m_pays = false;
};
