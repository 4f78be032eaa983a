#pragma once

#include "data/DbError.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

#include <functional>

class KeptStatement;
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
// the user as the engine's own text, as every untranslated database error does: shown at once, or,
// for a runner without messages, kept in lastErrorText() for the caller that reports it.
class SqlRunner {
public:
    SqlRunner(QSqlDatabase db, Messages &messages) : m_db(db), m_messages(&messages) {}
    explicit SqlRunner(QSqlDatabase db) : m_db(db) {}

    QSqlDatabase database() const { return m_db; }
    // The database's current local time as an SQL expression, in the form date-times are stored
    // in: change times come from the server's clock, never from a workstation's.
    QString now() const;
    // The same time as a value, for a column a rule sets before the row is written; invalid
    // when it could not be read (the user was told).
    QDateTime currentTime();
    // The database's date at midnight, for a column dated "today"; invalid as above.
    QDateTime today();

    bool run(const QString &sql, const QVariantList &values = {});
    bool insert(const QString &table, const ColumnValues &row);
    // Rows the last run changed.
    int rowsAffected() const { return m_rowsAffected; }
    SqlRow firstRow(const QString &sql, const QVariantList &values = {});
    // The first column of every row; *ok (when given) false when the query failed.
    QStringList column(const QString &sql, const QVariantList &values, bool *ok);
    // Hands every row to eachRow as it is read; false when the query failed.
    bool forEachRow(const QString &sql, const QVariantList &values,
                    const std::function<void(const QSqlQuery &)> &eachRow);

    // The engine's text and kind of the last failure; empty and None after a success.
    QString lastErrorText() const { return m_lastErrorText; }
    DbErrorKind lastErrorKind() const { return m_lastErrorKind; }

private:
    bool prepare(KeptStatement &statement, const QVariantList &values);

    QSqlDatabase m_db;
    Messages *m_messages = nullptr;
    int m_rowsAffected = 0;
    QString m_lastErrorText;
    DbErrorKind m_lastErrorKind = DbErrorKind::None;
};
