#pragma once

#include "data/DbError.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

// One statement prepared once and run many times with new values, for work that repeats the
// same statement row after row (imports): the engine parses it once, and the server is asked
// once per run. Every value is bound. A failure keeps the engine's own text for the caller. When
// the connection is opened again (the server dropped it), the statement is prepared again on the
// new session before its next run.
class PreparedSql {
public:
    PreparedSql(QSqlDatabase db, const QString &sql);
    ~PreparedSql();
    PreparedSql(const PreparedSql &) = delete;
    PreparedSql &operator=(const PreparedSql &) = delete;

    bool isValid() const { return m_valid; }
    // Runs with the values in the order of the "?" placeholders; a query's rows are then read
    // with next() and value().
    bool run(const QVariantList &values);
    bool next() { return m_query.next(); }
    QVariant value(int column) const { return m_query.value(column); }
    int rowsAffected() const { return m_query.numRowsAffected(); }
    // Runs and tells whether the query gave a row; false too when it failed (see errorText()).
    bool found(const QVariantList &values) { return run(values) && m_query.next(); }

    QString errorText() const { return m_errorText; }
    DbErrorKind errorKind() const { return m_errorKind; }

private:
    bool prepare();
    bool fail();
    bool fail(const QString &text);

    QSqlDatabase m_db;
    QString m_sql;
    QSqlQuery m_query;
    bool m_prepared = false;
    bool m_valid = false;
    QString m_errorText;
    DbErrorKind m_errorKind = DbErrorKind::None;
};
