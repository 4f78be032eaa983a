#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

// A transaction on one connection. Whoever opens another on the same connection meanwhile joins
// it: only the outermost commits, and a part that ends without committing (a failed follow-up,
// an early return) dooms the whole, so its outermost commit rolls everything back and fails.
// Callers that want several posts in one transaction hold a Transaction of their own, never
// QSqlDatabase::transaction() (PostgreSQL would take a second BEGIN as a no-op and the first
// commit would end the caller's). Where SQLite refuses to begin one because the caller did so
// by hand all the same, the work joins the caller's.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // The outermost part commits; false when a joined part failed or the engine refused the
    // commit, and then everything is rolled back.
    bool commit();
    // Rolls back the outermost part at once; a joined part only dooms the whole.
    void rollback();
    // Runs once the outermost part has committed (at once in a transaction begun by hand);
    // dropped when it is rolled back.
    void whenCommitted(const std::function<void()> &action);
    QString errorText() const { return m_errorText; }

    // Text of commit() refusing a transaction that a joined part gave up.
    static const QString kAbandoned;

private:
    void finish(bool committed);

    QSqlDatabase m_db;
    QString m_connection;
    bool m_tracked = false; // false inside a transaction begun by hand
    bool m_outermost = false;
    bool m_finished = false;
    QString m_errorText;
};
