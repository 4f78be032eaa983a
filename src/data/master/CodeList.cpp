/*
 * Reads the code, description and other description of a code-list table for the pickers. The
 * catalogue must confirm that the table has M_CODE and M_DESC, otherwise an empty list is
 * returned. A SELECT is then built with the optional bound condition and order, and each result
 * row becomes a CodeListRow.
 */
#include "data/master/CodeList.h"

#include "data/SqlRunner.h"
#include "data/TableCatalogue.h"

#include <QSqlQuery>

namespace {

// A list without a second-language description (overtime rates) shows none.
bool isCodeList(const TableDef *table) {
    return table && table->column(CodeListColumns::M_CODE) &&
           table->column(CodeListColumns::M_DESC);
}

} // namespace

QList<CodeListRow> CodeList::read(QSqlDatabase db, const QString &tableName, Order order,
                                  const BoundSql &condition) {
    const TableDef *table = TableCatalogue::instance().table(tableName);
    QList<CodeListRow> rows;
    if (!isCodeList(table))
        return rows;
    // A table without M_ODESC selects the literal '' in its place, so every row still yields three
    // values.
    const QString otherDescription =
        table->column(CodeListColumns::M_ODESC) ? CodeListColumns::M_ODESC : QStringLiteral("''");
    QString statement =
        QStringLiteral("SELECT M_CODE, M_DESC, %1 FROM %2").arg(otherDescription, table->name);
    if (!condition.isEmpty())
        statement += QStringLiteral(" WHERE ") + condition.text;
    if (order == Order::ByCode)
        statement += QStringLiteral(" ORDER BY M_CODE");
    else if (order == Order::ByDescription)
        statement += QStringLiteral(" ORDER BY M_DESC");
    // A list that cannot be read offers no codes; the window's own reads report the error.
    SqlRunner(db).forEachRow(statement, condition.values, [&rows](const QSqlQuery &query) {
        rows.append(
            {query.value(0).toString(), query.value(1).toString(), query.value(2).toString()});
    });
    return rows;
}
