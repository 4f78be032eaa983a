#pragma once

#include "data/DbError.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <utility>

// Writes rows through one set-based statement that reads them as a row source V with columns
// column1, column2, ...: an INSERT ... SELECT ... FROM V, or an UPDATE ... FROM V WHERE ...
// The rows go through the engine's own client library, past Qt SQL's binding of each value:
// SQLite steps one statement prepared once, a row at a time; PostgreSQL takes the rows queued
// so far in one statement, as one array a column. A refusal of many rows names no row: callers
// that must say which row failed write the rows again one at a time (not deferred).
class MultiRowSql {
public:
    // head + the row source + tail. headValues are those of head's placeholders, tailValues
    // those of tail's, bound once a statement; each row binds one value to each of row's
    // expressions (each holding one placeholder), in order.
    struct Shape {
        QString head;    // "INSERT INTO T (columns) SELECT ... FROM " or "UPDATE T SET ... FROM "
        QStringList row; // "?", "CAST(? AS DOUBLE PRECISION)", ...
        QString tail;    // " AS V" or " AS V WHERE ..."
        QVariantList headValues;
        QVariantList tailValues;
        // The same statement for one row without a row source (an INSERT ... VALUES), its
        // placeholders in the same order; empty where there is none. SQLite keeps a statement
        // journal of every page an INSERT ... SELECT changes, which a row at a time would pay
        // for on every row.
        QString oneRow;
    };

    // The writer of the database's engine.
    static std::unique_ptr<MultiRowSql> open(QSqlDatabase db, Shape shape);
    virtual ~MultiRowSql() = default;
    MultiRowSql(const MultiRowSql &) = delete;
    MultiRowSql &operator=(const MultiRowSql &) = delete;

    // An INSERT INTO table of rows of rowColumns' values: the shared columns take values bound
    // once a statement, the computed ones an SQL expression (the database's clock, say). V's
    // columns follow rowColumns.
    static Shape insertShape(QSqlDatabase db, const QString &table, const QStringList &rowColumns,
                             const QList<std::pair<QString, QVariant>> &shared,
                             const QList<std::pair<QString, QString>> &computed);
    // The placeholder of a value of table's column away from the column's own place (a row
    // source, a select list): typed where a server would take an untyped value for text.
    static QString placeholder(QSqlDatabase db, const QString &table, const QString &column);

    // Queues the row; written at once when not deferred, else when the engine takes no more
    // rows at once.
    bool add(const QVariantList &values, bool deferred);
    bool flush();
    void clear();
    // Rows the writes since clear() changed.
    qint64 rowsAffected() const { return m_rowsAffected; }
    // The first column of the rows the writes since clear() returned (a RETURNING clause).
    QStringList returned() const { return m_returned; }
    // What the engine said of the last failure, as the user reads it; empty after a success.
    QString errorText() const { return m_errorText; }
    DbErrorKind errorKind() const { return m_errorKind; }

protected:
    MultiRowSql(QSqlDatabase db, Shape shape, int rowsAtOnce)
        : m_db(db), m_shape(std::move(shape)), m_rowsAtOnce(rowsAtOnce) {}

    // Writes rowCount rows, whose values follow each other in values, adding the rows it
    // changed to m_rowsAffected and those it returned to m_returned; or returns fail() with the
    // engine's error.
    virtual bool write(const QVariantList &values, int rowCount) = 0;
    bool fail(const QSqlError &error);

    QSqlDatabase m_db;
    const Shape m_shape;
    qint64 m_rowsAffected = 0;
    QStringList m_returned;

private:
    const int m_rowsAtOnce;
    QVariantList m_pending;
    int m_rows = 0;
    QString m_errorText;
    DbErrorKind m_errorKind = DbErrorKind::None;
};
