/*
 * Opens one transaction at the first write and wraps each write in its own savepoint, released or
 * rolled back alone. It commits when the pending count reaches kSize, on commit(), or on
 * destruction. committed() counts only the children of batches whose commit succeeded.
 */
#include "stock/variants/ChildBatch.h"

#include "data/table/Transaction.h"

ChildBatch::ChildBatch(QSqlDatabase db) : m_db(db) {}

ChildBatch::~ChildBatch() {
    commit();
}

bool ChildBatch::write(const std::function<bool()> &writeChildren, int children) {
    if (!m_transaction)
        m_transaction = std::make_unique<Transaction>(m_db);
    Transaction::Savepoint part(m_db);
    if (!part.isOpen() || !writeChildren()) {
        part.rollback();
        return false;
    }
    if (!part.release())
        return false;
    m_pending += children;
    // With kSize 100, the write that brings the pending count to 100 or more also commits.
    return m_pending < kSize || commit();
}

bool ChildBatch::commit() {
    if (!m_transaction)
        return true;
    const bool committed = m_transaction->commit();
    m_transaction.reset();
    if (committed)
        m_committed += m_pending;
    m_pending = 0;
    return committed;
}
