#include "shell/CurrentPasswordCheck.h"
#include "shell/LogOnCheck.h"
#include "shell/PasswordChange.h"
#include "shell/ShellStore.h"
#include "shell/StoredPassword.h"

#include <QTest>

// Changing one's own password and unlocking the hidden program, both against the stored row.
class TestPasswordChange : public QObject {
    Q_OBJECT

private:
    static LogOnValues clerk() {
        LogOnValues logOn;
        logOn.userCode = QStringLiteral("CLERK");
        logOn.userName = QStringLiteral("OLD NAME");
        logOn.groupCode = QStringLiteral("OLDGRP");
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
            << "NEW" << CurrentPasswordCheck::kInvalidPassword << int(Refusal::Field::Password);
        QTest::newRow("verify differs")
            << "SECRET"
            << "NEW"
            << "NEX" << PasswordChange::kVerifyError << int(Refusal::Field::NewPassword);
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
        const std::optional<Refusal> refusal =
            PasswordChange(store.db(), {}).apply(logOn, current, newPassword, verify);
        QVERIFY(refusal);
        QCOMPARE(refusal->text, message);
        QCOMPARE(int(refusal->field), field);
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

        QVERIFY(!PasswordChange(store.db(), settings).apply(logOn, "secret", "fresh", "FRESH"));
        const QString stored = store.storedPassword("CLERK");
        QCOMPARE(PasswordHash::isHash(stored), PasswordForm(form) == PasswordForm::Hashed);
        QVERIFY(StoredPassword::matches(stored, "FRESH"));
        // The log-on values are reloaded from the row.
        QCOMPARE(logOn.userName, QStringLiteral("CLERK NAME"));
        QCOMPARE(logOn.groupCode, QStringLiteral("ADMIN"));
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
        const std::optional<Refusal> refusal =
            PasswordChange(store.db(), {}).apply(service, "MARLOW", "NEW", "NEW");
        QVERIFY(refusal);
        QCOMPARE(refusal->text, LogOnCheck::kInvalidUser);
    }

    void unlockChecksTheStoredRowNotTheLogOn() {
        ShellStore store;
        QUORVEL_REQUIRE_SHELL_STORE(store);
        QVERIFY(store.addUser("CLERK", ShellStore::hashOf("SECRET"), "ADMIN"));
        CurrentPasswordCheck check(store.db(), {});
        QVERIFY(check.matches(clerk(), "secret"));
        // Changed meanwhile at another workstation: the old password no longer unlocks.
        QVERIFY(store.exec("UPDATE MAS_USER SET M_PASSWORD = ? WHERE M_CODE = ?",
                           {ShellStore::hashOf("OTHER"), "CLERK"}));
        QVERIFY(!check.matches(clerk(), "SECRET"));
        QVERIFY(check.matches(clerk(), "OTHER"));

        LogOnValues service;
        service.userCode = QStringLiteral("WREN");
        service.serviceSession = true;
        QVERIFY(check.matches(service, "marlow"));
        QVERIFY(!check.matches(service, "SECRET"));
    }
};

QTEST_GUILESS_MAIN(TestPasswordChange)
#include "tst_passwordchange.moc"
