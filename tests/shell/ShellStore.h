/*
 * Builds a fresh database for the shell tests: a TestStore of the chosen dialect, a connection
 * named CoShellTest through the QuorApp alias, and the installation rows with ADMIN's password
 * stored as a hash. The constructor leaves isReady false when the store or the connection does not
 * open or the installation rows are refused, so tests check it, usually through the macro, before
 * touching rows. exec runs one statement with positional bindings and logs failures; addUser,
 * addGroup and grant are single inserts over it, and storedPassword reads a user's password column
 * back.
 */
#pragma once

#include "data/DatabaseConnection.h"
#include "setup/InstallationRows.h"
#include "core/PasswordHash.h"
#include "support/TestStore.h"

#include <QDateTime>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

// A fresh store with the installation rows (menu, rights, ADMIN with password "ADMIN") and a
// connection that reaches every table, for the shell's tests to add users, groups and rights.
class ShellStore {
public:
    // m_store is declared before m_connection, so it is built first and its settings exist when
    // the connection is opened with them.
    explicit ShellStore(SqlDialect dialect = SqlDialect::Sqlite)
        : m_store(dialect),
          m_connection(QStringLiteral("CoShellTest"), DatabaseAlias::QuorApp, m_store.settings()) {
        // An early return leaves m_ready false; QUORVEL_REQUIRE_SHELL_STORE then skips or fails
        // the test.
        if (!m_store.isReady() || !m_connection.isOpen())
            return;
        const InstallationRowsResult rows =
            InstallationRows::install(db(), hashOf(QStringLiteral("ADMIN")));
        m_ready = rows.ok;
        if (!rows.ok)
            qWarning() << rows.errorText;
    }

    // Argon2id is slow by design; a test run hashes each password once.
    static QString hashOf(const QString &password) {
        // Shared by every ShellStore for the whole process and keyed by the clear password, so a
        // password hashed once returns the same stored string afterwards.
        static QHash<QString, QString> hashes;
        auto found = hashes.find(password);
        if (found == hashes.end())
            found = hashes.insert(password, PasswordHash::hash(password));
        return *found;
    }

    TestStore &store() { return m_store; }
    bool isReady() const { return m_ready; }
    QSqlDatabase db() const { return m_connection.database(); }

    // Values bind in order to the ? placeholders; on failure the SQL and the driver's error are
    // logged and false is returned.
    bool exec(const QString &sql, const QVariantList &values = {}) {
        QSqlQuery query(db());
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (query.exec())
            return true;
        qWarning() << sql << query.lastError().text();
        return false;
    }

    // Hours of work as times of day; invalid times leave the user without hours.
    bool addUser(const QString &code, const QString &storedPassword, const QString &group,
                 const QString &active = QStringLiteral("T"), const QTime &from = {},
                 const QTime &to = {}, int linkKind = 0) {
        // A valid time is stored on the fixed date 2000-01-01, e.g. QTime(8, 0) becomes 2000-01-01
        // 08:00; an invalid time becomes a null QDateTime, so the column is NULL.
        const auto timeOfDay = [](const QTime &time) {
            return time.isValid() ? QVariant(QDateTime(QDate(2000, 1, 1), time))
                                  : QVariant(QMetaType(QMetaType::QDateTime));
        };
        // M_DESC is the code plus " NAME", e.g. CLERK gets "CLERK NAME", the user name the log-on
        // tests expect.
        return exec(QStringLiteral("INSERT INTO MAS_USER (M_CODE, M_DESC, M_PASSWORD, "
                                   "M_USERGROUP, M_ACTIVE, M_DATEFROM, M_DATETO, M_LINK) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {code, code + QStringLiteral(" NAME"), storedPassword, group, active,
                     timeOfDay(from), timeOfDay(to), linkKind});
    }

    // The supplier flag is stored as "T" or "F".
    bool addGroup(const QString &code, bool supplier = false) {
        return exec(QStringLiteral(
                        "INSERT INTO MAS_USERGROUP (M_CODE, M_DESC, M_SUPPLIER) VALUES (?, ?, ?)"),
                    {code, code, supplier ? QStringLiteral("T") : QStringLiteral("F")});
    }

    bool grant(const QString &group, const QString &accessCode) {
        return exec(
            QStringLiteral("INSERT INTO MAS_USERGROUPACCESS (M_CODE, M_ACCESS) VALUES (?, ?)"),
            {group, accessCode});
    }

    // Returns an empty string both when the user has no row and when the query fails.
    QString storedPassword(const QString &userCode) {
        QSqlQuery query(db());
        query.prepare(QStringLiteral("SELECT M_PASSWORD FROM MAS_USER WHERE M_CODE = ?"));
        query.addBindValue(userCode);
        return query.exec() && query.next() ? query.value(0).toString() : QString();
    }

private:
    TestStore m_store;
    DatabaseConnection m_connection;
    bool m_ready = false;
};

// Skips a PostgreSQL row without a server; fails when the store cannot be made.
#define QUORVEL_REQUIRE_SHELL_STORE(shellStore)                                                    \
    do {                                                                                           \
        QUORVEL_REQUIRE_STORE((shellStore).store());                                               \
        QVERIFY((shellStore).isReady());                                                           \
    } while (false)
