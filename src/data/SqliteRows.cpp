/*
 * Writes batches of rows through SQLite's C interface. prepared builds one multi-row statement per
 * row count, caches it for the native connection it was made on and binds the values all rows
 * share once; write binds one batch's row values, steps it, keeps the first column of returned
 * rows, adds the changes and resets it. A changed connection finalizes every cached statement.
 * Failures go through fail with SQLite's message and extended code.
 */
#include "data/SqliteRows.h"

#include "data/NativeHandle.h"

#include <QDateTime>

#include <sqlite3.h>

namespace {

// As Qt's own driver stores each kind of value, so rows written here read back alike.
int bind(sqlite3_stmt *statement, int place, const QVariant &value) {
    // Null comes first, so a null value of any type binds as NULL.
    if (value.isNull())
        return sqlite3_bind_null(statement, place);
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, place, value.toDouble());
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(statement, place, value.toLongLong());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, needed here and for the text below since
        // the array dies on return.
        return sqlite3_bind_blob(statement, place, bytes.constData(), int(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    default: {
        QString text;
        if (value.typeId() == QMetaType::QDateTime)
            text = value.toDateTime().toString(Qt::ISODateWithMs);
        else if (value.typeId() == QMetaType::QTime)
            text = value.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
        else
            text = value.toString();
        const QByteArray utf8 = text.toUtf8();
        return sqlite3_bind_text(statement, place, utf8.constData(), int(utf8.size()),
                                 SQLITE_TRANSIENT);
    }
    }
}

} // namespace

SqliteRows::SqliteRows(QSqlDatabase db, Shape shape)
    : MultiRowSql(db, std::move(shape), kRowsAtOnce) {}

SqliteRows::~SqliteRows() {
    finalizeAll();
}

void SqliteRows::finalizeAll() {
    for (const auto &[rows, statement] : m_statements)
        sqlite3_finalize(statement);
    m_statements.clear();
}

sqlite3_stmt *SqliteRows::prepared(sqlite3 *connection, int rowCount) {
    if (connection != m_connection) { // opened again: the old statements went with it
        finalizeAll();
        m_connection = connection;
    }
    // The reference puts an empty slot in the map on first ask; it is erased on failure so the map
    // holds only prepared statements.
    sqlite3_stmt *&statement = m_statements[rowCount];
    if (statement)
        return statement;
    const QString row = u'(' + m_shape.row.join(u',') + u')';
    // With row "?,?" and rowCount 3 the text is head, then (VALUES (?,?),(?,?),(?,?)), then tail;
    // one row uses oneRow when it is given.
    const QByteArray sql = (rowCount == 1 && !m_shape.oneRow.isEmpty()
                                ? m_shape.oneRow
                                : m_shape.head + QStringLiteral("(VALUES ") +
                                      QStringList(rowCount, row).join(u',') + u')' + m_shape.tail)
                               .toUtf8();
    if (sqlite3_prepare_v2(connection, sql.constData(), int(sql.size()), &statement, nullptr) !=
        SQLITE_OK) {
        engineFailure(connection);
        m_statements.erase(rowCount);
        return nullptr;
    }
    // What every row shares stays bound from one run to the next.
    int place = 1;
    int result = SQLITE_OK;
    for (const QVariant &value : m_shape.headValues)
        result = result == SQLITE_OK ? bind(statement, place++, value) : result;
    place += rowCount * int(m_shape.row.size());
    for (const QVariant &value : m_shape.tailValues)
        result = result == SQLITE_OK ? bind(statement, place++, value) : result;
    if (result == SQLITE_OK)
        return statement;
    engineFailure(connection);
    sqlite3_finalize(statement);
    m_statements.erase(rowCount);
    return nullptr;
}

bool SqliteRows::write(const QVariantList &values, int rowCount) {
    sqlite3 *connection = sqliteHandle(m_db);
    if (!connection) // closed: the failure names no engine text of its own
        return fail(QSqlError(QString(), QString(), QSqlError::ConnectionError));
    sqlite3_stmt *statement = prepared(connection, rowCount);
    if (!statement)
        return false;
    // Row values start just after the head values, matching the numbering prepared used.
    int place = int(m_shape.headValues.size()) + 1;
    int result = SQLITE_OK;
    for (const QVariant &value : values)
        result = result == SQLITE_OK ? bind(statement, place++, value) : result;
    if (result == SQLITE_OK) {
        while ((result = sqlite3_step(statement)) == SQLITE_ROW)
            m_returned.append(QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
    }
    // Only SQLITE_DONE is success; any other code, including a busy database, is a failure.
    const bool ok = result == SQLITE_DONE;
    if (ok)
        m_rowsAffected += sqlite3_changes64(connection);
    else
        engineFailure(connection);
    // Reset keeps the bindings, so head and tail values stay for the next batch.
    sqlite3_reset(statement);
    return ok;
}

bool SqliteRows::engineFailure(sqlite3 *connection) {
    // The native code is SQLite's extended result code as a number.
    return fail(QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(connection)),
                          QSqlError::StatementError,
                          QString::number(sqlite3_extended_errcode(connection))));
}
