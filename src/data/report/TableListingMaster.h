#pragma once

#include "data/report/ListingMaster.h"

class Table;
struct ListingDocument;

// A maintenance window's table as a listing master, without the window: its rows as the window
// shows them, the memo columns the layout prints included (the grid leaves them out), or the
// document's own rows read on the table's connection.
class TableListingMaster : public ListingMaster {
public:
    TableListingMaster(const ListingDocument &document, const Table &table,
                       const QString &filterCriteria = {})
        : m_document(document), m_table(table), m_filterCriteria(filterCriteria) {}

    QString caption() const override { return {}; }
    std::unique_ptr<ReportRowSource> listingRows() override;
    ListingRowSet listingRowsFor(const ReportLayout &layout) override;
    QString filterCriteria() const override { return m_filterCriteria; }
    void freezeDisplay() override {}
    void releaseDisplay() override {}

private:
    const ListingDocument &m_document;
    const Table &m_table;
    QString m_filterCriteria;
};
