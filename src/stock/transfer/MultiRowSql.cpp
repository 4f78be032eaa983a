#include "stock/transfer/MultiRowSql.h"

#include <QStringList>

bool MultiRowSql::add(const QVariantList &values, bool deferred) {
    m_pending += values;
    ++m_rows;
    return (deferred && m_rows < kRowsPerStatement) || flush();
}

bool MultiRowSql::flush() {
    if (m_rows == 0)
        return true;
    std::unique_ptr<PreparedSql> &statement = m_statements[m_rows];
    if (!statement)
        statement = std::make_unique<PreparedSql>(
            m_db, m_shape.head + QStringList(m_rows, m_shape.row).join(u',') + m_shape.tail);
    const bool ok = statement->run(m_shape.headValues + m_pending + m_shape.tailValues);
    m_errorText = ok ? QString() : statement->errorText();
    clear();
    return ok;
}

void MultiRowSql::clear() {
    m_pending.clear();
    m_rows = 0;
}
