#include "data/SqlRunner.h"

#include "core/Messages.h"
#include "data/ConnectionRecovery.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

QString SqlRunner::now() const {
    if (m_db.driverName() == u"QPSQL")
        return QStringLiteral("LOCALTIMESTAMP");
    return QStringLiteral("strftime('%Y-%m-%dT%H:%M:%f', 'now', 'localtime')");
}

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

bool SqlRunner::prepare(QSqlQuery &query, const QString &sql, const QVariantList &values) {
    query.setForwardOnly(true);
    m_lastErrorText.clear();
    m_lastErrorKind = DbErrorKind::None;
    const auto execute = [&] {
        if (!query.prepare(sql))
            return false;
        for (const QVariant &value : values)
            query.addBindValue(value);
        return query.exec();
    };
    if (execute())
        return true;
    // A connection the server dropped is opened again once, outside a transaction, and the
    // statement runs again on it.
    QString recoveryError;
    if (ConnectionRecovery::isBroken(m_db)) {
        if (ConnectionRecovery::recover(m_db, &recoveryError)) {
            query = QSqlQuery(m_db);
            query.setForwardOnly(true);
            if (execute())
                return true;
        }
    }
    m_lastErrorText = recoveryError.isEmpty() ? ConnectionRecovery::failureText(query.lastError())
                                              : recoveryError;
    m_lastErrorKind = classifyDbError(query.lastError());
    if (m_lastErrorKind == DbErrorKind::None)
        m_lastErrorKind = DbErrorKind::Other; // a closed connection leaves no error of its own
    if (m_messages)
        m_messages->error(m_lastErrorText);
    return false;
}

bool SqlRunner::run(const QString &sql, const QVariantList &values) {
    QSqlQuery query(m_db);
    m_rowsAffected = 0;
    if (!prepare(query, sql, values))
        return false;
    m_rowsAffected = query.numRowsAffected();
    return true;
}

SqlRow SqlRunner::firstRow(const QString &sql, const QVariantList &values) {
    QSqlQuery query(m_db);
    SqlRow row;
    row.ok = prepare(query, sql, values);
    if (row.ok && query.next()) {
        row.found = true;
        for (int i = 0; i < query.record().count(); ++i)
            row.values.append(query.value(i));
    }
    return row;
}

QStringList SqlRunner::column(const QString &sql, const QVariantList &values, bool *ok) {
    QSqlQuery query(m_db);
    QStringList texts;
    const bool prepared = prepare(query, sql, values);
    if (ok)
        *ok = prepared;
    while (prepared && query.next())
        texts.append(query.value(0).toString());
    return texts;
}

bool SqlRunner::forEachRow(const QString &sql, const QVariantList &values,
                           const std::function<void(const QSqlQuery &)> &eachRow) {
    QSqlQuery query(m_db);
    if (!prepare(query, sql, values))
        return false;
    while (query.next())
        eachRow(query);
    return true;
}

bool SqlRunner::insert(const QString &table, const ColumnValues &row) {
    QStringList columns;
    QVariantList values;
    for (const auto &[column, value] : row) {
        columns.append(column);
        values.append(value);
    }
    const QString placeholders = QStringList(columns.size(), QStringLiteral("?")).join(u", ");
    return run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(table, columns.join(QLatin1String(", ")), placeholders),
               values);
}
