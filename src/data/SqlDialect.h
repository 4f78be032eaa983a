#pragma once

// The two SQL engines the program runs on: SQLite as the embedded default store, PostgreSQL as
// the shared server of a chain. Statements are written to run unchanged on both; only the
// schema and connection set-up differ.
enum class SqlDialect { Sqlite, Postgres };
