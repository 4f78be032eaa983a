/*
 * Exercises changing one's own password and the unlock check through PasswordChange,
 * CurrentPasswordCheck and LogOnCheck, each built on a fresh ShellStore's database. A refused
 * change must leave the stored password as it was. An accepted one writes the new password in the
 * form the settings ask for and reloads the caller's LogOnValues from the user row. The unlock
 * check is expected to rely only on the hash held in LogOnValues, so the tests change and then
 * drop the user table after log-on and still expect the typed password to match.
 */
#include "shell/CurrentPasswordCheck.h"
#include "shell/LogOnCheck.h"
#include "shell/PasswordChange.h"
#include "shell/ShellStore.h"
#include "shell/StoredPassword.h"

#include <QTest>

// Changing one's own password and unlocking the hidden program, both against the password given
// at log-on.
class TestPasswordChange : public QObject {
    Q_OBJECT

private:
    // Stands for a user already logged on, with a name and group unlike those the stored row is
    // expected to hold, so a reload from the row shows in the values. The hash is of the
    // upper-case password, which the tests then type in either case.
    static LogOnValues clerk() {
        LogOnValues logOn;
        logOn.userCode = QStringLiteral("CLERK");
        logOn.userName = QStringLiteral("OLD NAME");
        logOn.groupCode = QStringLiteral("OLDGRP");
        logOn.passwordHash = ShellStore::hashOf("SECRET");
        return logOn;
    }

private slots:
    void refusals_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("verify");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");
        QTest::newRow("wrong current password")
            << "WRONG"
            << "NEW"
            << "NEW" << QStringLiteral("Invalid Password !\r\nPlease try again.")
            << int(Refusal::Field::Password);
        QTest::newRow("verify differs")
            << "SECRET"
            << "NEW"
            << "NEX" << QStringLiteral("Verify Error !\r\nPlease try again.")
            << int(Refusal::Field::NewPassword);
    }
    void refusals() {
        QFETCH(QString, current);
        QFETCH(QString, newPassword);
        QFETCH(QString, verify);
        QFETCH(QString, message);
        QFETCH(int, field);
        ShellStore store;
        QUORVEL_REQUIRE_SHELL_STORE(store);
        const QString stored = ShellStore::hashOf("SECRET");
        QVERIFY(store.addUser("CLERK", stored, "ADMIN"));
        LogOnValues logOn = clerk();
        // apply returns an empty optional when the change is accepted, and otherwise a Refusal
        // carrying its text and the field it points at.
        const std::optional<Refusal> refusal =
            PasswordChange(store.db(), {}).apply(logOn, current, newPassword, verify);
        QVERIFY(refusal);
        QCOMPARE(refusal->text, message);
        QCOMPARE(int(refusal->field), field);
        // Whatever the refusal, the stored password must still be the original hash.
        QCOMPARE(store.storedPassword("CLERK"), stored);
    }

    void storesTheNewPasswordInTheChainsForm_data() {
        QTest::addColumn<int>("form");
        QTest::newRow("hash") << int(PasswordForm::Hashed);
        QTest::newRow("clear") << int(PasswordForm::Clear);
    }
    void storesTheNewPasswordInTheChainsForm() {
        QFETCH(int, form);
        ShellStore store;
        QUORVEL_REQUIRE_SHELL_STORE(store);
        QVERIFY(store.addUser("CLERK", ShellStore::hashOf("SECRET"), "ADMIN"));
        ShellSettings settings;
        settings.passwordForm = PasswordForm(form);
        LogOnValues logOn = clerk();

        // Typing "secret" against the hash of "SECRET", and "fresh" verified as "FRESH", is
        // accepted, so both comparisons are expected to ignore case; an empty optional means no
        // refusal.
        QVERIFY(!PasswordChange(store.db(), settings).apply(logOn, "secret", "fresh", "FRESH"));
        const QString stored = store.storedPassword("CLERK");
        // isHash must hold only for the hashed form; the clear form stores the text itself, yet
        // matches still accepts it.
        QCOMPARE(PasswordHash::isHash(stored), PasswordForm(form) == PasswordForm::Hashed);
        QVERIFY(StoredPassword::matches(stored, "FRESH"));
        // The log-on values are reloaded from the row.
        QCOMPARE(logOn.userName, QStringLiteral("CLERK NAME"));
        // "OLD NAME" and "OLDGRP" from clerk() are gone, which shows the values were read back
        // rather than kept.
        QCOMPARE(logOn.groupCode, QStringLiteral("ADMIN"));
        // The next unlock wants the new password.
        QVERIFY(CurrentPasswordCheck::matches(logOn, "fresh"));
        QVERIFY(!CurrentPasswordCheck::matches(logOn, "SECRET"));
        // LogOnCheck reads the row, so unlike CurrentPasswordCheck it sees the new password in the
        // database.
        LogOnCheck check(store.db(), settings);
        QVERIFY(check.check("CLERK", "FRESH").accepted());
        QVERIFY(!check.check("CLERK", "SECRET").accepted());
    }

    void serviceLogOnHasNoRowToChange() {
        ShellStore store;
        QUORVEL_REQUIRE_SHELL_STORE(store);
        LogOnValues service;
        service.userCode = QStringLiteral("WREN");
        service.groupCode = QStringLiteral("ZKWQMV");
        service.serviceSession = true;
        service.passwordHash = ShellStore::hashOf("MARLOW");
        // No row exists for the service code, so even a current password matching its hash is
        // refused, with the user-code message rather than the password one.
        const std::optional<Refusal> refusal =
            PasswordChange(store.db(), {}).apply(service, "MARLOW", "NEW", "NEW");
        QVERIFY(refusal);
        QCOMPARE(refusal->text,
                 QStringLiteral("Invalid User Code or Password !\r\nPlease try again."));
    }

    // The log-on keeps the password it was given, as a hash: a row changed meanwhile at another
    // workstation, or a database out of reach, neither locks the session out nor lets another
    // password in.
    void unlockChecksThePasswordGivenAtLogOn_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("form");
        QTest::newRow("stored as a hash")
            << "CLERK"
            << "secret" << ShellStore::hashOf("SECRET") << int(PasswordForm::Hashed);
        QTest::newRow("stored in clear") << "CLERK"
                                         << "secret"
                                         << "SECRET" << int(PasswordForm::Clear);
        QTest::newRow("service log-on") << "WREN"
                                        << "marlow" << QString() << int(PasswordForm::Hashed);
    }
    void unlockChecksThePasswordGivenAtLogOn() {
        QFETCH(QString, code);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(int, form);
        ShellStore store;
        QUORVEL_REQUIRE_SHELL_STORE(store);
        // An empty stored value marks the service case: no user row is added, yet LogOnCheck is
        // still expected to accept the code.
        if (!stored.isEmpty())
            QVERIFY(store.addUser(code, stored, "ADMIN"));
        ShellSettings settings;
        settings.passwordForm = PasswordForm(form);
        const LogOnCheck::Result result = LogOnCheck(store.db(), settings).check(code, typed);
        QVERIFY(result.accepted());
        const LogOnValues logOn = result.values;
        // Whatever form the row held, clear text included, the log-on keeps only a hash of what
        // was typed.
        QVERIFY(PasswordHash::isHash(logOn.passwordHash));

        // Every row now holds another password's hash; the matches below must still follow the
        // hash kept at log-on.
        QVERIFY(store.exec("UPDATE MAS_USER SET M_PASSWORD = ?", {ShellStore::hashOf("OTHER")}));
        QVERIFY(CurrentPasswordCheck::matches(logOn, typed));
        QVERIFY(!CurrentPasswordCheck::matches(logOn, "OTHER"));
        // With the table gone, any database read would fail, so this match shows the check needs
        // only the log-on values.
        QVERIFY(QSqlQuery(store.db()).exec("DROP TABLE MAS_USER"));
        QVERIFY(CurrentPasswordCheck::matches(logOn, typed));
    }
};

QTEST_GUILESS_MAIN(TestPasswordChange)
#include "tst_passwordchange.moc"
