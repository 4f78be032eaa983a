#pragma once

#include "data/PreparedSql.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <utility>

#include <map>
#include <memory>

// Runs a statement whose rows are a VALUES list many rows at a time, so a server is asked once
// for many rows: an INSERT, or an UPDATE ... FROM (VALUES ...) AS V that joins the rows by V's
// columns (column1, column2, ...). A statement is prepared once for each number of rows it is
// run with. A refusal names no row: callers that must say which row failed write the rows again
// one at a time (not deferred).
class MultiRowSql {
public:
    static constexpr int kRowsPerStatement = 100;

    // head + rows joined by "," + tail; the values of head's placeholders are headValues, those
    // of tail's tailValues, bound once for the whole statement.
    struct Shape {
        QString head; // "INSERT INTO T (columns) VALUES " or "UPDATE T SET ... FROM (VALUES "
        QString row;  // "(?, ..., expression)"
        QString tail; // empty, or ") AS V WHERE ..."
        QVariantList headValues;
        QVariantList tailValues;
    };

    MultiRowSql(QSqlDatabase db, Shape shape) : m_db(db), m_shape(std::move(shape)) {}

    // An INSERT INTO table of rows of rowColumns' values: the shared columns take values bound
    // once a statement, the computed ones an SQL expression (the database's clock, say). V's
    // columns follow rowColumns.
    static Shape insertShape(QSqlDatabase db, const QString &table, const QStringList &rowColumns,
                             const QList<std::pair<QString, QVariant>> &shared,
                             const QList<std::pair<QString, QString>> &computed);
    // The placeholder of a value of table's column away from the column's own place (a VALUES
    // list, a select list): typed where a server would take an untyped value for text.
    static QString placeholder(QSqlDatabase db, const QString &table, const QString &column);

    // Queues the row; written at once when not deferred, else when enough rows are waiting.
    bool add(const QVariantList &values, bool deferred);
    bool flush();
    void clear();
    QString errorText() const { return m_errorText; }

private:
    QSqlDatabase m_db;
    Shape m_shape;
    QVariantList m_pending;
    int m_rows = 0;
    std::map<int, std::unique_ptr<PreparedSql>> m_statements;
    QString m_errorText;
};
