/*
 * Turns a listing document's descriptor into the resource path of its shipped layout and into the
 * rows a run prints when no window supplies them. tableRows either builds a SELECT over the
 * catalogue table or takes the document's fixed statement, and both paths pass through named() so
 * that coded columns print by name.
 */
#include "data/report/ListingDocument.h"

#include "data/TableCatalogue.h"
#include "data/report/SqlRowSource.h"

// The layout resources live in a static library, so nothing references them unless asked for.
static void initReportResources() {
    Q_INIT_RESOURCE(reports);
}

QString ListingDocument::builtInLayout() const {
    initReportResources();
    // For example, a Listing document with templateName "Stock" resolves to
    // ":/reports/Listing/Stock.qrl".
    return (folder == ListingFolder::Misc ? QStringLiteral(":/reports/Misc/")
                                          : QStringLiteral(":/reports/Listing/")) +
           templateName + QStringLiteral(".qrl");
}

std::unique_ptr<ReportRowSource>
ListingDocument::named(std::unique_ptr<ReportRowSource> rows) const {
    if (valueNames.isEmpty())
        return rows;
    return std::make_unique<NamedValueRows>(std::move(rows), valueNames);
}

std::unique_ptr<ReportRowSource> ListingDocument::tableRows(const QSqlDatabase &database,
                                                            const BoundSql &condition) const {
    // A fixed statement takes precedence: the condition and its values are not used, and the rows
    // carry no catalogue captions.
    if (!rowsStatement.isEmpty())
        return named(std::make_unique<SqlRowSource>(database, rowsStatement));
    const TableDef *definition = TableCatalogue::instance().table(table);
    Q_ASSERT(definition); // window descriptors name catalogue tables only
    QStringList columns;
    QHash<QString, QString> captions;
    for (const ColumnDef &column : definition->columns) {
        if (column.type == ColumnType::BinaryBlob)
            continue;
        columns.append(column.name);
        captions.insert(column.name.toUpper(),
                        column.captions.isEmpty() ? column.name : column.captions.first());
    }
    // The first sort order is used, or else the primary key; when both are empty the statement
    // gets no ORDER BY.
    const QStringList order =
        definition->sortOrders.isEmpty() ? definition->primaryKey : definition->sortOrders.first();
    QString statement = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM ") + definition->name;
    if (!condition.isEmpty())
        statement += QStringLiteral(" WHERE ") + condition.text;
    if (!order.isEmpty())
        statement += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return named(std::make_unique<SqlRowSource>(database, statement, condition.values, captions));
}
