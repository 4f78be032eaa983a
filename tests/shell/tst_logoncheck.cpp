/*
 * Runs the log-on checks of LogOnCheck against real user rows, with the clock injected so hour
 * limits are tested at exact times. The table-driven test shares one SQLite store made in
 * initTestCase, since log-ons there change no row it reads; tests that rewrite rows, need
 * PostgreSQL or read a Register.ini make their own store. The rows fix the order of the checks:
 * the password is checked before the active flag and before the hours, and the hours before the
 * supplier group. Other tests cover the service log-on configured in Register.ini, reconnecting
 * after the server ends the session, and replacing a clear legacy password with its hash.
 */
#include "core/IniFile.h"
#include "core/PasswordHash.h"
#include "core/TimeNumber.h"
#include "shell/LogOnCheck.h"
#include "shell/SectionAccess.h"
#include "shell/ShellStore.h"

#include "support/ServerSessionEnd.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The log-on dialog's checks, in their order, against real rows.
class TestLogOnCheck : public QObject {
    Q_OBJECT

private:
    // CLERK and VENDOR may log on from 08:00 to 17:30, NIGHT from 22:00 to 06:00 across midnight;
    // IDLE is inactive with no hours, and VENDOR's group is a supplier group.
    static void addUsers(ShellStore &store) {
        const QTime eight(8, 0), halfFive(17, 30), ten(22, 0), six(6, 0);
        QVERIFY(store.addGroup(QStringLiteral("CASHIE")));
        QVERIFY(store.addGroup(QStringLiteral("SUPPLY"), true));
        QVERIFY(
            store.addUser("CLERK", ShellStore::hashOf("SECRET"), "CASHIE", "T", eight, halfFive));
        QVERIFY(store.addUser("NIGHT", ShellStore::hashOf("MOON"), "CASHIE", "T", ten, six));
        QVERIFY(store.addUser("IDLE", ShellStore::hashOf("IDLE"), "CASHIE", "F"));
        QVERIFY(
            store.addUser("VENDOR", ShellStore::hashOf("GOODS"), "SUPPLY", "T", eight, halfFive));
        // OLD's password is stored in clear, not hashed, and the user is active with no hours.
        QVERIFY(store.addUser("OLD", "LEGACY", "CASHIE"));
    }

    static LogOnCheck::Result logOn(ShellStore &store, const QString &code, const QString &password,
                                    const QTime &at, const ShellSettings &settings = {}) {
        // The lambda returns the given time as a time number, so every hours check sees exactly
        // that moment.
        LogOnCheck check(store.db(), settings, [at] { return timeNumber(at); });
        return check.check(code, password);
    }

    // One store for the table of checks: a log-on changes nothing but a legacy row's form.
    std::unique_ptr<ShellStore> m_users;

private slots:
    void initTestCase() {
        m_users = std::make_unique<ShellStore>();
        // The default SQLite store needs no server, so a store that is not ready fails the suite
        // instead of skipping it.
        QVERIFY(m_users->isReady());
        addUsers(*m_users);
    }

    void checksInOrder_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QTime>("at");
        QTest::addColumn<QString>("refusal"); // empty: accepted
        QTest::addColumn<bool>("information");

        // Refusal texts must match exactly, including their \r\n line breaks.
        const QString invalid =
            QStringLiteral("Invalid User Code or Password !\r\nPlease try again.");
        const QString time =
            QStringLiteral("Access Denied !\r\nUser was not allow to entry this section (TIME).");
        const QTime noon(12, 0);
        QTest::newRow("unknown user") << "NOBODY"
                                      << "SECRET" << noon << invalid << false;
        QTest::newRow("wrong password") << "CLERK"
                                        << "WRONG" << noon << invalid << false;
        // Lower-case code and password are accepted and the result's code is compared with
        // code.toUpper(), so both are matched in capitals.
        QTest::newRow("lower-case typing") << "clerk"
                                           << "secret" << noon << "" << false;
        // A trailing space is not trimmed, so "CLERK " matches no user.
        QTest::newRow("code is exact") << "CLERK "
                                       << "SECRET" << noon << invalid << false;
        // IDLE with a wrong password gets the invalid message, not "not active": the password is
        // checked first.
        QTest::newRow("password before active") << "IDLE"
                                                << "WRONG" << noon << invalid << false;
        QTest::newRow("inactive") << "IDLE"
                                  << "IDLE" << noon << QStringLiteral("User Not Active !") << false;
        // ADMIN has no hours, so even 03:00 is accepted.
        QTest::newRow("no hours: all day") << "ADMIN"
                                           << "ADMIN" << QTime(3, 0) << "" << false;
        // 08:00 and 17:30 are accepted while 07:59 and 17:31 are refused, so both limits are
        // inclusive.
        QTest::newRow("08:00 accepted") << "CLERK"
                                        << "SECRET" << QTime(8, 0) << "" << false;
        // A wrong password at 07:59 still gives the invalid message, not the time refusal.
        QTest::newRow("password before hours") << "CLERK"
                                               << "WRONG" << QTime(7, 59) << invalid << false;
        QTest::newRow("17:30 accepted") << "CLERK"
                                        << "SECRET" << QTime(17, 30) << "" << false;
        QTest::newRow("17:31 refused") << "CLERK"
                                       << "SECRET" << QTime(17, 31) << time << true;
        QTest::newRow("07:59 refused") << "CLERK"
                                       << "SECRET" << QTime(7, 59) << time << true;
        // NIGHT's hours wrap past midnight: 23:00 and 05:59 are inside, noon is outside.
        QTest::newRow("night shift late") << "NIGHT"
                                          << "MOON" << QTime(23, 0) << "" << false;
        QTest::newRow("night shift early") << "NIGHT"
                                           << "MOON" << QTime(5, 59) << "" << false;
        QTest::newRow("night shift by day") << "NIGHT"
                                            << "MOON" << noon << time << true;
        // Within hours, the supplier group is refused as an error, not as information.
        QTest::newRow("supplier group")
            << "VENDOR"
            << "GOODS" << noon << QStringLiteral("Supplier Is Not Allow To Entry This Section !")
            << false;
        // At 18:00 VENDOR gets the time refusal rather than the supplier one, so hours are checked
        // first.
        QTest::newRow("hours before supplier") << "VENDOR"
                                               << "GOODS" << QTime(18, 0) << time << true;
        // The clear legacy password also matches when typed in lower case.
        QTest::newRow("legacy clear password") << "OLD"
                                               << "legacy" << noon << "" << false;
    }
    void checksInOrder() {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QTime, at);
        QFETCH(QString, refusal);
        QFETCH(bool, information);

        const LogOnCheck::Result result = logOn(*m_users, code, password, at);
        if (refusal.isEmpty()) {
            // On acceptance refusal is empty, so this message is read only when the check fails.
            QVERIFY2(result.accepted(), qPrintable(result.refusal->text));
            QCOMPARE(result.values.userCode, code.toUpper());
            QCOMPARE(result.values.serviceSession, false);
            return;
        }
        QVERIFY(!result.accepted());
        // Every refusal points at the code field; only time refusals are information, the rest
        // errors.
        QCOMPARE(result.refusal->text, refusal);
        QCOMPARE(result.refusal->kind,
                 information ? Refusal::Kind::Information : Refusal::Kind::Error);
        QCOMPARE(result.refusal->field, Refusal::Field::Code);
        QVERIFY(!result.values.isLoggedOn());
    }

    // A fresh store, so this test does not depend on the shared one or on the order tests run in.
    void logOnValuesComeFromTheRow() {
        ShellStore store;
        QUORVEL_REQUIRE_SHELL_STORE(store);
        addUsers(store);
        const LogOnCheck::Result result = logOn(store, "CLERK", "SECRET", QTime(9, 0));
        QVERIFY(result.accepted());
        QCOMPARE(result.values.userName, QStringLiteral("CLERK NAME"));
        QCOMPARE(result.values.groupCode, QStringLiteral("CASHIE"));
        QCOMPARE(result.values.hours.start, 1810);
        QCOMPARE(result.values.hours.end, 2740);
        // The title has the form "* [ group ] name *".
        QCOMPARE(result.values.userTitle(), QStringLiteral("* [ CASHIE ] CLERK NAME *"));
    }

    // The server was restarted while the log-on dialog waited: the log-on opens the session
    // again and goes on, never showing the server's farewell.
    void logOnAfterServerRestart() {
        // Only PostgreSQL has a server session to end; without a server the macro skips the test.
        ShellStore store(SqlDialect::Postgres);
        QUORVEL_REQUIRE_SHELL_STORE(store);
        addUsers(store);
        DatabaseConnection other(QStringLiteral("CoOther"), DatabaseAlias::QuorSys,
                                 store.store().settings());
        // A second connection through the QuorSys alias ends the session of store.db(), so the
        // log-on below meets a closed session first.
        QVERIFY(endServerSession(store.db(), other.database()));
        const LogOnCheck::Result result = logOn(store, "CLERK", "SECRET", QTime(9, 0));
        // value_or supplies an empty refusal, so the message can be built even when the log-on is
        // accepted.
        QVERIFY2(result.accepted(), qPrintable(result.refusal.value_or(Refusal{}).text));
        QCOMPARE(result.values.userName, QStringLiteral("CLERK NAME"));
    }

    void serviceLogOn_data() {
        QTest::addColumn<QString>("registerIni");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        // With no Register.ini values, the built-in service code and password apply and are
        // matched in any case.
        QTest::newRow("built-in values, typed in lower case") << ""
                                                              << "wren"
                                                              << "marlow" << true;
        // A wrong service password falls through to an ordinary log-on, which is refused since no
        // user WREN exists.
        QTest::newRow("wrong password is an ordinary log-on") << ""
                                                              << "WREN"
                                                              << "MARLOX" << false;
        QTest::newRow("changed in Register.ini")
            << "[SERVICE]\r\nLOGON_CODE=HELP\r\nLOGON_PASSWORD=DESK\r\n"
            << "HELP"
            << "DESK" << true;
        QTest::newRow("old values no longer work")
            << "[SERVICE]\r\nLOGON_CODE=HELP\r\nLOGON_PASSWORD=DESK\r\n"
            << "WREN"
            << "MARLOW" << false;
        // Only the password is replaced, by a hash; the code stays the built-in one.
        const QString hashed = QStringLiteral("[SERVICE]\r\nLOGON_PASSWORD=") +
                               ShellStore::hashOf(QStringLiteral("DESK 42")) +
                               QStringLiteral("\r\n");
        // "desk 42" is accepted against the hash of "DESK 42", so the typed password is put in
        // capitals before it is verified.
        QTest::newRow("an Argon2id hash in Register.ini") << hashed << "wren"
                                                          << "desk 42" << true;
        QTest::newRow("the hash of another password") << hashed << "WREN"
                                                      << "DESK 43" << false;
        // An empty LOGON_CODE turns the service log-on off, even for the built-in values.
        QTest::newRow("an empty code switches it off") << "[SERVICE]\r\nLOGON_CODE=\r\n"
                                                       << "WREN"
                                                       << "MARLOW" << false;
    }
    void serviceLogOn() {
        QFETCH(QString, registerIni);
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        ShellStore store;
        QUORVEL_REQUIRE_SHELL_STORE(store);
        QTemporaryDir folder;
        QFile file(folder.filePath("Register.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(registerIni.toUtf8());
        file.close();
        // The empty data row writes an empty file, so its settings keep the built-in service
        // values.
        const ShellSettings settings = ShellSettings::read(IniFile(file.fileName()));

        // Outside every ordinary user's hours: the service log-on passes every time check.
        const LogOnCheck::Result result = logOn(store, code, password, QTime(3, 0), settings);
        QCOMPARE(result.accepted(), accepted);
        if (!accepted)
            return;
        // The service session always gets the same group and hour numbers, whatever rows the store
        // holds.
        QCOMPARE(result.values.userCode, settings.service.code);
        QCOMPARE(result.values.groupCode, QStringLiteral("ZKWQMV"));
        QCOMPARE(result.values.serviceSession, true);
        QCOMPARE(result.values.hours.start, 1010);
        QCOMPARE(result.values.hours.end, 9999);
    }

    void legacyPasswordIsReplacedByItsHash_data() { TestStore::addDialectRows(); }
    void legacyPasswordIsReplacedByItsHash() {
        QFETCH(SqlDialect, dialect);
        ShellStore store(dialect);
        QUORVEL_REQUIRE_SHELL_STORE(store);
        addUsers(store);

        // The first log-on replaces OLD's clear password with a hash that still verifies against
        // "LEGACY".
        QVERIFY(logOn(store, "OLD", "LEGACY", QTime(9, 0)).accepted());
        const QString stored = store.storedPassword("OLD");
        QVERIFY2(PasswordHash::isHash(stored), qPrintable(stored));
        QVERIFY(PasswordHash::verify(stored, "LEGACY"));
        QVERIFY(logOn(store, "OLD", "LEGACY", QTime(9, 0)).accepted());
        QCOMPARE(store.storedPassword("OLD"), stored); // a hash is not hashed again
        // After the rewrite a wrong password is still refused.
        QVERIFY(!logOn(store, "OLD", "OTHER", QTime(9, 0)).accepted());
    }

    void refusedLegacyLogOnWritesNothing() {
        ShellStore store;
        QUORVEL_REQUIRE_SHELL_STORE(store);
        QVERIFY(store.addGroup("SUPPLY", true));
        QVERIFY(store.addUser("OLDSUP", "LEGACY", "SUPPLY"));
        // OLDSUP is refused for the supplier group, and the unchanged clear password shows the
        // refusal comes before any rewrite.
        QVERIFY(!logOn(store, "OLDSUP", "LEGACY", QTime(9, 0)).accepted());
        QCOMPARE(store.storedPassword("OLDSUP"), QStringLiteral("LEGACY"));
    }

    void clearFormKeepsClearRows() {
        ShellStore store;
        QUORVEL_REQUIRE_SHELL_STORE(store);
        addUsers(store);
        ShellSettings settings;
        // In the clear form the accepted legacy log-on leaves the stored password as it was.
        settings.passwordForm = PasswordForm::Clear;
        QVERIFY(logOn(store, "OLD", "LEGACY", QTime(9, 0), settings).accepted());
        QCOMPARE(store.storedPassword("OLD"), QStringLiteral("LEGACY"));
    }
};

QTEST_GUILESS_MAIN(TestLogOnCheck)
#include "tst_logoncheck.moc"
