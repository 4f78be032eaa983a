/*
 * Queues the rows of an INSERT and writes them in statements of up to 100 rows; the statement for
 * each row count is prepared once and reused.
 */
#include "stock/transfer/RowsInsert.h"

#include <QStringList>

bool RowsInsert::add(const QVariantList &values, bool deferred) {
    m_pending += values;
    ++m_rows;
    return (deferred && m_rows < kRowsPerStatement) || flush();
}

bool RowsInsert::flush() {
    if (m_rows == 0)
        return true;
    std::unique_ptr<PreparedSql> &statement = m_statements[m_rows];
    if (!statement)
        statement =
            std::make_unique<PreparedSql>(m_db, m_head + QStringList(m_rows, m_row).join(u','));
    const bool ok = statement->run(m_pending);
    m_errorText = ok ? QString() : statement->errorText();
    // Cleared even on failure; the failed rows must be added again.
    clear();
    return ok;
}

void RowsInsert::clear() {
    m_pending.clear();
    m_rows = 0;
}
