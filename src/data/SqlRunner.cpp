/*
 * Executes hand-written SQL: each query method wraps its text in a KeptStatement, calls prepare to
 * bind the values and run it with recovery, then reads rows from the statement's query. prepare
 * clears the last error before running and sets its text and kind only on failure, showing the
 * text through messages when the runner has them.
 */
#include "data/SqlRunner.h"

#include "core/Messages.h"
#include "data/ConnectionRecovery.h"
#include "data/KeptStatement.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

QString SqlRunner::now() const {
    if (m_db.driverName() == u"QPSQL")
        return QStringLiteral("LOCALTIMESTAMP");
    return QStringLiteral("strftime('%Y-%m-%dT%H:%M:%f', 'now', 'localtime')");
}

// The PostgreSQL driver hands back a QDateTime; SQLite gives text, read as ISO with milliseconds.
// A failed query yields a null value and so an invalid time.
QDateTime SqlRunner::currentTime() {
    const QVariant value = firstRow(QStringLiteral("SELECT ") + now()).value(0);
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

QDateTime SqlRunner::today() {
    const QDateTime now = currentTime();
    return now.isValid() ? QDateTime(now.date(), QTime(0, 0)) : QDateTime();
}

// Runs the statement up to three times: as is, then prepared again after a 0A000 error, then on a
// reopened connection.
bool SqlRunner::prepare(KeptStatement &statement, const QVariantList &values) {
    m_lastErrorText.clear();
    m_lastErrorKind = DbErrorKind::None;
    const auto execute = [&] {
        if (!statement.prepare())
            return false;
        QSqlQuery &query = statement.query();
        // Values bind by position: the first value to the first placeholder.
        for (qsizetype i = 0; i < values.size(); ++i)
            query.bindValue(int(i), values.at(i));
        return query.exec();
    };
    QString refusal;
    if (ConnectionRecovery::readyForStatement(m_db, &refusal)) {
        if (execute())
            return true;
        // A table a kept statement reads has changed since it was prepared: it is prepared again.
        if (statement.query().lastError().nativeErrorCode() == u"0A000") {
            statement.startAfresh();
            if (execute())
                return true;
        }
        // A connection the server dropped is opened again once, outside a transaction, and the
        // statement runs again on it.
        if (ConnectionRecovery::reopenedAfter(m_db, statement.query().lastError(), &refusal)) {
            statement.startAfresh();
            if (execute())
                return true;
        }
    }
    const QSqlError error = statement.query().lastError();
    // A refusal text, when ConnectionRecovery gave one, replaces the engine's error.
    m_lastErrorText = refusal.isEmpty() ? ConnectionRecovery::failureText(error) : refusal;
    m_lastErrorKind = refusal.isEmpty() ? classifyDbError(error) : DbErrorKind::Other;
    if (m_lastErrorKind == DbErrorKind::None)
        m_lastErrorKind = DbErrorKind::Other; // a closed connection leaves no error of its own
    if (m_messages)
        m_messages->error(m_lastErrorText);
    return false;
}

bool SqlRunner::run(const QString &sql, const QVariantList &values) {
    KeptStatement statement(m_db, sql);
    // Reset first so a failed run reports zero changed rows.
    m_rowsAffected = 0;
    if (!prepare(statement, values))
        return false;
    m_rowsAffected = statement.query().numRowsAffected();
    return true;
}

SqlRow SqlRunner::firstRow(const QString &sql, const QVariantList &values) {
    KeptStatement statement(m_db, sql);
    SqlRow row;
    row.ok = prepare(statement, values);
    QSqlQuery &query = statement.query();
    // A query that runs but returns no row gives ok true, found false and no values, so value()
    // returns an invalid QVariant.
    if (row.ok && query.next()) {
        row.found = true;
        for (int i = 0; i < query.record().count(); ++i)
            row.values.append(query.value(i));
    }
    return row;
}

QStringList SqlRunner::column(const QString &sql, const QVariantList &values, bool *ok) {
    KeptStatement statement(m_db, sql);
    QStringList texts;
    const bool prepared = prepare(statement, values);
    if (ok)
        *ok = prepared;
    // A failed query gives an empty list, like one with no rows; only ok tells them apart.
    while (prepared && statement.query().next())
        texts.append(statement.query().value(0).toString());
    return texts;
}

bool SqlRunner::forEachRow(const QString &sql, const QVariantList &values,
                           const std::function<void(const QSqlQuery &)> &eachRow) {
    KeptStatement statement(m_db, sql);
    if (!prepare(statement, values))
        return false;
    // eachRow sees the query on each row in turn; no rows still returns true.
    while (statement.query().next())
        eachRow(statement.query());
    return true;
}

bool SqlRunner::insert(const QString &table, const ColumnValues &row) {
    QStringList columns;
    QVariantList values;
    for (const auto &[column, value] : row) {
        columns.append(column);
        values.append(value);
    }
    // One placeholder per column, in the same order as the values: two columns give "?, ?".
    const QString placeholders = QStringList(columns.size(), QStringLiteral("?")).join(u", ");
    return run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(table, columns.join(QLatin1String(", ")), placeholders),
               values);
}
