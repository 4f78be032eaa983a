/*
 * Builds multi-row VALUES statements and writes queued rows through them. insertShape lays out a
 * Shape whose row part repeats once per row, add queues each row's values, and flush joins that
 * many rows into one statement. Statements are kept per row count, and the values are bound head,
 * rows, tail, the order their placeholders appear in.
 */
#include "stock/transfer/MultiRowSql.h"

#include "data/TableCatalogue.h"

#include <QStringList>

MultiRowSql::Shape MultiRowSql::insertShape(QSqlDatabase db, const QString &table,
                                            const QStringList &rowColumns,
                                            const QList<std::pair<QString, QVariant>> &shared,
                                            const QList<std::pair<QString, QString>> &computed) {
    QStringList names = rowColumns;
    QStringList select;
    QStringList row;
    for (const QString &column : rowColumns) {
        row.append(placeholder(db, table, column));
        // rowColumns {A, B}, shared {C: 5} and computed {D: now()} give "INSERT INTO T (A,B,C,D)
        // SELECT V.column1,V.column2,?,now() FROM (VALUES ", with 5 in headValues.
        select.append(QStringLiteral("V.column%1").arg(row.size()));
    }
    Shape shape;
    for (const auto &[column, value] : shared) {
        names.append(column);
        select.append(placeholder(db, table, column));
        shape.headValues.append(value);
    }
    for (const auto &[column, expression] : computed) {
        names.append(column);
        select.append(expression);
    }
    shape.head = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM (VALUES ")
                     .arg(table, names.join(u','), select.join(u','));
    shape.row = u'(' + row.join(u',') + u')';
    shape.tail = QStringLiteral(") AS V");
    return shape;
}

QString MultiRowSql::placeholder(QSqlDatabase db, const QString &table, const QString &column) {
    const ColumnDef *definition = TableCatalogue::instance().table(table)->column(column);
    // A column the catalogue doesn't declare is taken as text and gets a bare placeholder.
    switch (definition ? definition->type : ColumnType::Varchar) {
    case ColumnType::Double:
        return QStringLiteral("CAST(? AS DOUBLE PRECISION)");
    case ColumnType::SmallInt:
        return QStringLiteral("CAST(? AS SMALLINT)");
    case ColumnType::Integer:
        return QStringLiteral("CAST(? AS INTEGER)");
    case ColumnType::DateTime:
        // SQLite would read a date's leading digits as a number.
        return db.driverName() == u"QPSQL" ? QStringLiteral("CAST(? AS TIMESTAMP)")
                                           : QStringLiteral("?");
    default:
        return QStringLiteral("?");
    }
}

bool MultiRowSql::add(const QVariantList &values, bool deferred) {
    m_pending += values;
    ++m_rows;
    // A row that is not deferred also writes every deferred row still waiting; deferred rows are
    // written once 100 are waiting.
    return (deferred && m_rows < kRowsPerStatement) || flush();
}

bool MultiRowSql::flush() {
    if (m_rows == 0)
        return true;
    // 250 deferred rows run two 100-row statements, and the final flush runs one of 50 rows, so
    // only two statements are prepared.
    std::unique_ptr<PreparedSql> &statement = m_statements[m_rows];
    if (!statement)
        statement = std::make_unique<PreparedSql>(
            m_db, m_shape.head + QStringList(m_rows, m_shape.row).join(u',') + m_shape.tail);
    const bool ok = statement->run(m_shape.headValues + m_pending + m_shape.tailValues);
    m_errorText = ok ? QString() : statement->errorText();
    // Pending rows are dropped on failure too, so a caller retrying them must add them again.
    clear();
    return ok;
}

void MultiRowSql::clear() {
    m_pending.clear();
    m_rows = 0;
}
