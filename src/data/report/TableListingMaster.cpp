/*
 * Picks the rows a listing prints: when the document has its own rows statement, they are read on
 * the table's connection; otherwise they are the table's rows as its window reads them, named by
 * the document.
 */
#include "data/report/TableListingMaster.h"

#include "data/report/ListingDocument.h"
#include "data/report/ReportLayout.h"
#include "data/report/TableRowSource.h"
#include "data/table/Table.h"

std::unique_ptr<ReportRowSource> TableListingMaster::listingRows() {
    if (!m_document.rowsStatement.isEmpty())
        return m_document.tableRows(m_table.database());
    return m_document.named(std::make_unique<TableRowSource>(m_table));
}

ListingRowSet TableListingMaster::listingRowsFor(const ReportLayout &layout) {
    if (!m_document.rowsStatement.isEmpty())
        return ListingMaster::listingRowsFor(layout);
    ListingRowSet set;
    // The layout's fields go to the source so that the blob columns the layout prints are read.
    set.rows = m_document.named(std::make_unique<TableRowSource>(m_table, layout.fieldsOf()));
    return set;
}
