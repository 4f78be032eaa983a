#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

class Messages;
class QSqlQuery;

// Column names (from the catalogue, never from outside text) with the values to bind.
using ColumnValues = QList<QPair<QString, QVariant>>;

// The first row of a query: found or missing, or the query failed (and the user was told).
struct SqlRow {
    bool ok = false;
    bool found = false;
    QVariantList values;

    QVariant value(int column) const { return values.value(column); }
};

// Runs a statement with every value bound: the one executor of hand-written SQL. A failure reaches
// the user as the engine's own text, as every untranslated database error does.
class SqlRunner {
public:
    SqlRunner(QSqlDatabase db, Messages &messages) : m_db(db), m_messages(messages) {}

    QSqlDatabase database() const { return m_db; }
    // The database's current local time as an SQL expression, in the form date-times are stored
    // in: change times come from the server's clock, never from a workstation's.
    QString now() const;

    bool run(const QString &sql, const QVariantList &values = {});
    bool insert(const QString &table, const ColumnValues &row);
    // Rows the last run changed.
    int rowsAffected() const { return m_rowsAffected; }
    SqlRow firstRow(const QString &sql, const QVariantList &values = {});
    // The first column of every row; *ok false when the query failed.
    QStringList column(const QString &sql, const QVariantList &values, bool *ok);

private:
    bool prepare(QSqlQuery &query, const QString &sql, const QVariantList &values);

    QSqlDatabase m_db;
    Messages &m_messages;
    int m_rowsAffected = 0;
};
