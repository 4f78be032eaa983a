#pragma once

#include <QSqlDatabase>
#include <QString>

// A transaction on one connection. Whoever opens another on the same connection meanwhile joins
// it: only the outermost commits, and a part that ends without committing (a failed follow-up,
// an early return) dooms the whole, so its outermost commit rolls everything back and fails.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // False when the transaction could not be begun; errorText() holds the engine's text.
    bool isActive() const { return m_active; }
    // The outermost part commits; false when a joined part failed or the engine refused the
    // commit, and then everything is rolled back.
    bool commit();
    // Rolls back the outermost part at once; a joined part only dooms the whole.
    void rollback();
    QString errorText() const { return m_errorText; }

    // Text of commit() refusing a transaction that a joined part gave up.
    static const QString kAbandoned;

private:
    void finish(bool committed);

    QSqlDatabase m_db;
    QString m_connection;
    bool m_active = false;
    bool m_outermost = false;
    bool m_finished = false;
    QString m_errorText;
};
