#pragma once

#include "data/PreparedSql.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <map>
#include <memory>

// Inserts rows many to a statement, so a server is asked once for many rows. A statement is
// prepared once for each number of rows it is run with. A refusal names no row: callers that
// must say which row failed write the rows again one at a time (not deferred).
class RowsInsert {
public:
    static constexpr int kRowsPerStatement = 100;

    // head: "INSERT INTO T (columns) VALUES ", row: "(?, ..., expression)".
    RowsInsert(QSqlDatabase db, const QString &head, const QString &row)
        : m_db(db), m_head(head), m_row(row) {}

    // Queues the row; written at once when not deferred, else when enough rows are waiting.
    bool add(const QVariantList &values, bool deferred);
    bool flush();
    void clear();
    QString errorText() const { return m_errorText; }

private:
    QSqlDatabase m_db;
    QString m_head;
    QString m_row;
    QVariantList m_pending;
    int m_rows = 0;
    std::map<int, std::unique_ptr<PreparedSql>> m_statements;
    QString m_errorText;
};
