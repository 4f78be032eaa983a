#include "data/report/TableRowSource.h"

#include "data/table/Table.h"

namespace {

QHash<QString, QString> captionsOf(const TableDef &table) {
    QHash<QString, QString> captions;
    for (const ColumnDef &column : table.columns) {
        if (!column.captions.isEmpty())
            captions.insert(column.name, column.captions.first());
    }
    return captions;
}

// Every row in the table's order: the first "page" without a limit.
BoundSql allRows(const Table &table) {
    return table.query().withoutBlobs().selectFirst(0);
}

} // namespace

TableRowSource::TableRowSource(const Table &table)
    : SqlRowSource(table.database(), allRows(table).text, allRows(table).values,
                   captionsOf(table.definition())) {}
