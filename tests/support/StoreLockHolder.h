#pragma once

#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/table/Transaction.h"

#include <QThread>

#include <atomic>

// Another workstation that holds the store's write lock for a while: a save of its own on a
// connection of its own thread, committed after holdMs.
class StoreLockHolder : public QThread {
public:
    StoreLockHolder(const DatabaseSettings &settings, int holdMs)
        : m_settings(settings), m_holdMs(holdMs) {}

    // Starts and returns once the lock is held.
    void hold() {
        start();
        while (!m_holding)
            QThread::msleep(5);
    }

protected:
    void run() override {
        DatabaseConnection connection(QStringLiteral("CoLockHolder"), DatabaseAlias::QuorApp,
                                      m_settings);
        Transaction transaction(connection.database());
        SqlRunner(connection.database())
            .run(QStringLiteral("UPDATE MAS_SUPPLIER SET M_TEL = '555-0199'"));
        m_holding = true;
        QThread::msleep(m_holdMs);
        transaction.commit();
    }

private:
    DatabaseSettings m_settings;
    int m_holdMs;
    std::atomic<bool> m_holding{false};
};
