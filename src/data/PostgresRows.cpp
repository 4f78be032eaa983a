/*
 * Turns MultiRowSql's shape into one PostgreSQL statement and runs it through libpq. The
 * constructor renumbers the head's and tail's placeholders as $1, $2, ... and puts between them a
 * subquery that unnests one text array per row column; write() then sends headValues, one array
 * literal per column and tailValues as text parameters in that same order. The server's affected
 * count and any first-column results are added to the base's totals.
 */
#include "data/PostgresRows.h"

#include "data/NativeHandle.h"

#include <QDateTime>

#include <cmath>
#include <libpq-fe.h>
#include <memory>
#include <vector>

namespace {

// Numbers the "?" placeholders outside quoted text from *next on, as the server's $1, $2, ...
QString numbered(const QString &sql, int *next) {
    QString out;
    out.reserve(sql.size() + 16);
    bool quoted = false;
    for (const QChar c : sql) {
        // A quote toggles the state, so a doubled '' inside text turns it off and on again and
        // leaves it quoted.
        if (c == u'\'')
            quoted = !quoted;
        if (c == u'?' && !quoted)
            out += u'$' + QString::number((*next)++);
        else
            out += c;
    }
    return out;
}

// A value as the server reads it from text; null stays null.
std::optional<QByteArray> serverText(const QVariant &value) {
    if (value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (std::isnan(number))
            return QByteArrayLiteral("NaN");
        if (std::isinf(number))
            return number > 0 ? QByteArrayLiteral("Infinity") : QByteArrayLiteral("-Infinity");
        // The shortest form that reads back as the same double, so 0.1 goes as 0.1, not
        // 0.1000000000000000055.
        return QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::Bool:
        return value.toBool() ? QByteArrayLiteral("TRUE") : QByteArrayLiteral("FALSE");
    // Local time as written: the session's time zone is the workstation's.
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    default:
        return value.toString().toUtf8();
    }
}

// An array literal of one column's values: each quoted, its quotes and backslashes escaped.
void appendElement(QByteArray &array, const QVariant &value) {
    const std::optional<QByteArray> text = serverText(value);
    if (!text) {
        // An unquoted NULL is the array's null element; a quoted "NULL" would be the text itself.
        array += "NULL";
        return;
    }
    array += '"';
    for (const char c : *text) {
        // Inside a quoted element only a quote and a backslash need a backslash: a"b becomes
        // "a\"b".
        if (c == '"' || c == '\\')
            array += '\\';
        array += c;
    }
    array += '"';
}

struct ResultDeleter {
    void operator()(PGresult *result) const { PQclear(result); }
};

} // namespace

PostgresRows::PostgresRows(QSqlDatabase db, Shape shape)
    : MultiRowSql(db, std::move(shape), kRowsAtOnce) {
    int next = 1;
    const QString head = numbered(m_shape.head, &next);
    QStringList select;
    QStringList arrays;
    QStringList names;
    for (qsizetype c = 0; c < m_shape.row.size(); ++c) {
        const QString name = QStringLiteral("R.c%1").arg(c + 1);
        // Each row expression's placeholder becomes the unnested column, so CAST(? AS INTEGER) for
        // the first column reads CAST(R.c1 AS INTEGER) AS column1.
        select.append(QString(m_shape.row.at(c)).replace(u'?', name) +
                      QStringLiteral(" AS column%1").arg(c + 1));
        // Array parameters take the numbers after the head's: with one head value and two columns
        // they are $2 and $3, and the tail starts at $4.
        arrays.append(QStringLiteral("$%1::text[]").arg(next++));
        names.append(QStringLiteral("c%1").arg(c + 1));
    }
    const QString source = QStringLiteral("(SELECT %1 FROM unnest(%2) AS R(%3))")
                               .arg(select.join(u','), arrays.join(u','), names.join(u','));
    m_sql = (head + source + numbered(m_shape.tail, &next)).toUtf8();
}

QByteArray PostgresRows::arrayLiteral(const QVariantList &values) {
    QByteArray array = "{";
    for (const QVariant &value : values) {
        if (array.size() > 1)
            array += ',';
        appendElement(array, value);
    }
    return array + '}';
}

bool PostgresRows::write(const QVariantList &values, int rowCount) {
    PGconn *connection = postgresHandle(m_db);
    if (!connection)
        return fail(QSqlError(QString(), QString(), QSqlError::ConnectionError));
    const qsizetype columns = m_shape.row.size();
    std::vector<std::optional<QByteArray>> texts;
    texts.reserve(m_shape.headValues.size() + columns + m_shape.tailValues.size());
    for (const QVariant &value : m_shape.headValues)
        texts.push_back(serverText(value));
    for (qsizetype c = 0; c < columns; ++c) {
        QByteArray array = "{";
        for (int row = 0; row < rowCount; ++row) {
            if (row > 0)
                array += ',';
            // values holds rows one after another, so column c of row r sits at r * columns + c.
            appendElement(array, values.at(row * columns + c));
        }
        texts.push_back(array + '}');
    }
    for (const QVariant &value : m_shape.tailValues)
        texts.push_back(serverText(value));
    std::vector<const char *> parameters;
    parameters.reserve(texts.size());
    for (const std::optional<QByteArray> &text : texts)
        parameters.push_back(text ? text->constData() : nullptr);
    const std::unique_ptr<PGresult, ResultDeleter> result(
        PQexecParams(connection, m_sql.constData(), int(parameters.size()), nullptr,
                     parameters.data(), nullptr, nullptr, 0));
    // A null result (out of memory, or the statement could not be sent) is treated as a fatal
    // error.
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        // PQcmdTuples gives the count as text, empty for commands that report none, which
        // toLongLong reads as 0.
        m_rowsAffected += QByteArray(PQcmdTuples(result.get())).toLongLong();
        for (int row = 0; row < PQntuples(result.get()); ++row)
            m_returned.append(QString::fromUtf8(PQgetvalue(result.get(), row, 0)));
        return true;
    }
    const QString state =
        result ? QString::fromUtf8(PQresultErrorField(result.get(), PG_DIAG_SQLSTATE)) : QString();
    const QString message =
        QString::fromUtf8(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(connection))
            .trimmed();
    return fail(QSqlError(QString(), message, QSqlError::StatementError, state));
}
