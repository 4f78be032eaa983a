/*
 * Makes a table's rows an SQL row source: the statement is the table's listing read from its first
 * row with no limit, bound with its values, and each column is captioned by its first catalogue
 * caption.
 */
#include "data/report/TableRowSource.h"

#include "data/table/Table.h"

namespace {

QHash<QString, QString> captionsOf(const TableDef &table) {
    QHash<QString, QString> captions;
    for (const ColumnDef &column : table.columns) {
        // A column with no captions gets no entry in the map.
        if (!column.captions.isEmpty())
            captions.insert(column.name, column.captions.first());
    }
    return captions;
}

// Every row in the table's order: the first "page" without a limit.
BoundSql allRows(const Table &table, const QStringList &printed) {
    return table.query().forListing(printed).selectFirst(0);
}

} // namespace

TableRowSource::TableRowSource(const Table &table, const QStringList &printed)
    : SqlRowSource(table.database(), allRows(table, printed).text, allRows(table, printed).values,
                   captionsOf(table.definition())) {}
