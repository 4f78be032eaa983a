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
    // A transaction that writes takes the store's write lock as it begins (SQLite), waiting its
    // turn; one that only reads a consistent picture (an export) takes none, so it holds nobody up.
    enum class Mode { Write, ReadOnly };
    explicit Transaction(QSqlDatabase db, Mode mode = Mode::Write);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // False when the transaction could not begin (a lost connection, a store that stayed busy):
    // errorText() says why, and commit() fails. Until it ends nothing runs on the connection:
    // every statement fails at once with the same text rather than run (and commit) outside it.
    bool isOpen() const { return !m_failed && !m_finished; }
    // Whether a transaction of the program is open on the connection.
    static bool isOpenOn(const QSqlDatabase &db);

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

    // A part of an open transaction that can be undone alone (SQL savepoint): rolled back, it
    // takes back its own writes and its own doom and post-commit actions, and the transaction
    // goes on; released, its writes stay with the transaction. A batch of rows that each must be
    // whole, where the rows done before a failure stay, commits once for the batch this way.
    class Savepoint {
    public:
        // Inside a Transaction on the same connection; isOpen() false when none is open or the
        // engine refused.
        explicit Savepoint(QSqlDatabase db);
        ~Savepoint();
        Savepoint(const Savepoint &) = delete;
        Savepoint &operator=(const Savepoint &) = delete;

        bool isOpen() const { return m_open; }
        bool release();
        void rollback();
        // Why the savepoint could not be set or released.
        QString errorText() const { return m_errorText; }

    private:
        bool run(const QString &statement);

        QSqlDatabase m_db;
        QString m_name;
        QString m_errorText;
        bool m_open = false;
        bool m_doomedBefore = false;
        qsizetype m_actionsBefore = 0;
    };

private:
    void finish(bool committed);

    QSqlDatabase m_db;
    QString m_connection;
    bool m_tracked = false; // false inside a transaction begun by hand, or one that failed
    bool m_failed = false;  // could not begin
    bool m_keepsStatementsOff = false; // until it ends, as it could not begin
    Mode m_mode = Mode::Write;
    bool m_outermost = false;
    bool m_finished = false;
    QString m_errorText;
};
