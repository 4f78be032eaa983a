/*
 * Opens the set-up transaction with the store's write lock taken at once, by SQLite's BEGIN
 * IMMEDIATE or a PostgreSQL advisory lock.
 */
#include "data/SetUpTransaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Any fixed number does; every set-up asks for the same one.
constexpr qint64 kSetUpLockKey = 0x51554f5256454cLL;

} // namespace

bool beginSetUpTransaction(QSqlDatabase db, QString *errorText) {
    QSqlQuery query(db);
    if (db.driverName() == QLatin1String("QSQLITE")) {
        if (query.exec(QStringLiteral("BEGIN IMMEDIATE")))
            return true;
        *errorText = query.lastError().text();
        return false;
    }
    if (!db.transaction()) {
        *errorText = db.lastError().text();
        return false;
    }
    // This transaction-level lock is released by commit or rollback.
    if (query.prepare(QStringLiteral("SELECT pg_advisory_xact_lock(?)"))) {
        query.addBindValue(kSetUpLockKey);
        if (query.exec())
            return true;
    }
    *errorText = query.lastError().text();
    // Rolled back so a failed lock leaves no transaction open.
    db.rollback();
    return false;
}
