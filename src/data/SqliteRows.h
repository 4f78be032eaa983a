#pragma once

#include "data/MultiRowSql.h"

#include <map>

struct sqlite3;
struct sqlite3_stmt;

// SQLite's writer: a statement prepared once on the connection for each count of rows it is
// run with, its values bound and stepped in-process. Many rows to a statement keep its cursors
// where the last row left them, and the statement journal SQLite keeps of the pages it changes
// is paid once for them all.
class SqliteRows final : public MultiRowSql {
public:
    SqliteRows(QSqlDatabase db, Shape shape);
    ~SqliteRows() override;

    static constexpr int kRowsAtOnce = 100;

private:
    bool write(const QVariantList &values, int rowCount) override;
    sqlite3_stmt *prepared(sqlite3 *connection, int rowCount);
    void finalizeAll();
    bool engineFailure(sqlite3 *connection);

    sqlite3 *m_connection = nullptr;            // the one the statements are prepared on
    std::map<int, sqlite3_stmt *> m_statements; // by the count of rows
};
