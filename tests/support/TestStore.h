#pragma once

#include "data/DatabaseSettings.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A fresh, empty store with the whole schema, for one test: five SQLite files in a temporary
// folder, or a new database on the PostgreSQL server that QUORVEL_TEST_PG names (a libpq
// connection string whose user may create databases). Removed again when the test ends.
class TestStore {
public:
    explicit TestStore(SqlDialect dialect);
    ~TestStore();

    bool isReady() const { return m_ready; }
    QString errorText() const { return m_errorText; }
    const DatabaseSettings &settings() const { return m_settings; }
    QString folder() const { return m_folder.path(); }

    static bool postgresAvailable();
    // Adds a "dialect" column with a SQLite row and, when a server is named, a PostgreSQL row.
    static void addDialectRows();

private:
    SqlDialect m_dialect;
    QTemporaryDir m_folder;
    QString m_databaseName;
    DatabaseSettings m_settings;
    bool m_ready = false;
    QString m_errorText;
};

// Skips the current PostgreSQL row when no server is named, fails when the store cannot be made.
#define QUORVEL_REQUIRE_STORE(store)                                                               \
    do {                                                                                           \
        if (!(store).isReady()) {                                                                  \
            if (!TestStore::postgresAvailable())                                                   \
                QSKIP("No PostgreSQL server: set QUORVEL_TEST_PG to run the server tests.");       \
            QFAIL(qPrintable((store).errorText()));                                                \
        }                                                                                          \
    } while (false)
