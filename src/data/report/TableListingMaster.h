#pragma once

#include "data/report/ListingMaster.h"

class Table;
struct ListingDocument;

// A maintenance window's table as a listing master, without the window: its rows as the window
// shows them, the memo columns the layout prints included (the grid leaves them out), or the
// document's own rows read on the table's connection; with the values the window names for the
// run (fields of the current record the layout prints beside the rows).
class TableListingMaster : public ListingMaster {
public:
    TableListingMaster(const ListingDocument &document, const Table &table,
                       const QString &filterCriteria = {},
                       const QHash<QString, QString> &parameters = {})
        : m_document(document), m_table(table), m_filterCriteria(filterCriteria),
          m_parameters(parameters) {}

    QString caption() const override { return {}; }
    std::unique_ptr<ReportRowSource> listingRows() override;
    ListingRowSet listingRowsFor(const ReportLayout &layout) override;
    QString filterCriteria() const override { return m_filterCriteria; }
    QHash<QString, QString> listingParameters() const override { return m_parameters; }
    void freezeDisplay() override {}
    void releaseDisplay() override {}

private:
    const ListingDocument &m_document;
    const Table &m_table;
    QString m_filterCriteria;
    QHash<QString, QString> m_parameters;
};
