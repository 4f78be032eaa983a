/*
 * Chooses the engine's writer and builds the statement shapes it runs, then queues rows and hands
 * them to the writer in batches. open() picks PostgresRows for the QPSQL driver and SqliteRows for
 * any other; insertShape() and placeholder() build the SQL text; add() queues values until
 * flush(), which checks the connection, calls the subclass's write() and keeps the error text and
 * kind that fail() derives. clear() resets the counts and returned values between runs.
 */
#include "data/MultiRowSql.h"

#include "data/ConnectionRecovery.h"
#include "data/PostgresRows.h"
#include "data/SqliteRows.h"
#include "data/TableCatalogue.h"

std::unique_ptr<MultiRowSql> MultiRowSql::open(QSqlDatabase db, Shape shape) {
    if (db.driverName() == u"QPSQL")
        return std::make_unique<PostgresRows>(db, std::move(shape));
    return std::make_unique<SqliteRows>(db, std::move(shape));
}

MultiRowSql::Shape MultiRowSql::insertShape(QSqlDatabase db, const QString &table,
                                            const QStringList &rowColumns,
                                            const QList<std::pair<QString, QVariant>> &shared,
                                            const QList<std::pair<QString, QString>> &computed) {
    QStringList names = rowColumns;
    QStringList select;
    Shape shape;
    // Each row column gets its placeholder text and V's numbered column: with rowColumns {A,B},
    // select starts V.column1,V.column2.
    for (const QString &column : rowColumns) {
        shape.row.append(placeholder(db, table, column));
        select.append(QStringLiteral("V.column%1").arg(shape.row.size()));
    }
    // The one-row form names the shared columns first, as their values are bound first.
    QStringList oneRowNames;
    QStringList oneRowValues;
    // Shared columns are placeholders in the select list, not columns of V, so their values are
    // bound once as headValues.
    for (const auto &[column, value] : shared) {
        names.append(column);
        select.append(placeholder(db, table, column));
        shape.headValues.append(value);
        oneRowNames.append(column);
        oneRowValues.append(select.last());
    }
    oneRowNames += rowColumns;
    oneRowValues += shape.row;
    for (const auto &[column, expression] : computed) {
        names.append(column);
        select.append(expression);
        oneRowNames.append(column);
        oneRowValues.append(expression);
    }
    shape.head = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM ")
                     .arg(table, names.join(u','), select.join(u','));
    shape.tail = QStringLiteral(" AS V");
    shape.oneRow = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(table, oneRowNames.join(u','), oneRowValues.join(u','));
    return shape;
}

QString MultiRowSql::placeholder(QSqlDatabase db, const QString &table, const QString &column) {
    const ColumnDef *definition = TableCatalogue::instance().table(table)->column(column);
    // A column the catalogue does not describe is treated as Varchar and gets a bare placeholder.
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
    // Deferred rows wait until m_rowsAtOnce are queued: with 1000, the 1000th add makes m_rows
    // 1000, which is no longer below it, so it flushes.
    return (deferred && m_rows < m_rowsAtOnce) || flush();
}

bool MultiRowSql::flush() {
    if (m_rows == 0)
        return true;
    QString refusal;
    const bool ready = ConnectionRecovery::readyForStatement(m_db, &refusal);
    if (!ready) {
        m_errorText = refusal;
        m_errorKind = DbErrorKind::Other;
    }
    const bool ok = ready && write(m_pending, m_rows);
    if (ok) {
        m_errorText.clear();
        m_errorKind = DbErrorKind::None;
    }
    // The queue is emptied on failure too, so a refused batch is not written again by the next
    // flush.
    m_pending.clear();
    m_rows = 0;
    return ok;
}

void MultiRowSql::clear() {
    m_pending.clear();
    m_rows = 0;
    m_rowsAffected = 0;
    m_returned.clear();
}

bool MultiRowSql::fail(const QSqlError &error) {
    m_errorText = ConnectionRecovery::failureText(error);
    m_errorKind = classifyDbError(error);
    // An error the classifier calls None still counts as a failure here.
    if (m_errorKind == DbErrorKind::None)
        m_errorKind = DbErrorKind::Other;
    return false;
}
