#pragma once

#include <QSqlDatabase>

#include <functional>
#include <memory>

class Transaction;

// Children written in batches: each child whole or not at all in a savepoint of its own, and
// one commit for a batch, so a long run does not wait on a commit per child. A child that fails
// is undone alone; the children before it are committed with their batch.
class ChildBatch {
public:
    static constexpr int kSize = 100;

    explicit ChildBatch(QSqlDatabase db);
    ~ChildBatch();
    ChildBatch(const ChildBatch &) = delete;
    ChildBatch &operator=(const ChildBatch &) = delete;

    // Runs the writes of one child, or of `children` children written together; false when they
    // (or the commit of a full batch) failed, and they were undone.
    bool write(const std::function<bool()> &writeChildren, int children = 1);
    // Commits the children pending; false when the engine refused (they are lost).
    bool commit();
    // The children made lasting so far.
    int committed() const { return m_committed; }

private:
    QSqlDatabase m_db;
    std::unique_ptr<Transaction> m_transaction;
    int m_pending = 0;
    int m_committed = 0;
};
