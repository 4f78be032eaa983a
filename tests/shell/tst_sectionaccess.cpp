/*
 * Checks SectionAccess, which decides whether the logged-on group may enter a section by looking
 * first at the group's granted rights and then at its allowed hours, and reports a refusal through
 * the messages object. Rights come from the database only when refreshRights is called, so a grant
 * or withdrawal made in between goes unseen until the next refresh. The clock is passed in as a
 * function, which lets each case fix the time of day. Service sessions reach some sections without
 * a row but still face the hours check.
 */
#include "core/ScriptedMessages.h"
#include "core/TimeNumber.h"
#include "shell/LogOnValues.h"
#include "shell/SectionAccess.h"
#include "shell/ShellStore.h"

#include <QTest>

// The section access check: rights first (LEVEL), then hours (TIME).
class TestSectionAccess : public QObject {
    Q_OBJECT

private slots:
    void checkSection_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("serviceSession");
        QTest::addColumn<QTime>("at");
        QTest::addColumn<QString>("accessCode");
        QTest::addColumn<QString>("message"); // empty: allowed

        const QString level =
            QStringLiteral("Access Denied !\r\nUser was not allow to entry this section (LEVEL).");
        const QString time =
            QStringLiteral("Access Denied !\r\nUser was not allow to entry this section (TIME).");
        // The hours run from 8:00 to 17:30, so noon falls inside them and 7:00 before them.
        const QTime noon(12, 0), early(7, 0);
        QTest::newRow("granted in hours") << "CASHIE" << false << noon << "STORET"
                                          << "";
        QTest::newRow("granted, before hours: TIME")
            << "CASHIE" << false << early << "STORET" << time;
        // Before hours and without the right, only the LEVEL message appears: once the rights
        // refuse, the hours are not checked.
        QTest::newRow("not granted, before hours: LEVEL only")
            << "CASHIE" << false << early << "STOREX" << level;
        QTest::newRow("not granted in hours") << "CASHIE" << false << noon << "STOREX" << level;
        // STORET is granted to "CASHIE" only, so "Cashie" gets LEVEL even though it holds STOREX.
        QTest::newRow("group codes are case-sensitive")
            << "Cashie" << false << noon << "STORET" << level;
        QTest::newRow("service session: user window") << "ZKWQMV" << true << noon << "USERXX"
                                                      << "";
        QTest::newRow("service session: not the store")
            << "ZKWQMV" << true << noon << "STOREX" << level;
        // GROUPA has no row, so the service session passes the level step for it and is stopped
        // only by the hours.
        QTest::newRow("service session keeps the time check")
            << "ZKWQMV" << true << early << "GROUPA" << time;
        // The same group code without the service flag gets nothing beyond its rows.
        QTest::newRow("ordinary group named ZKWQMV")
            << "ZKWQMV" << false << noon << "USERXX" << level;
    }
    void checkSection() {
        QFETCH(QString, group);
        QFETCH(bool, serviceSession);
        QFETCH(QTime, at);
        QFETCH(QString, accessCode);
        QFETCH(QString, message);
        ShellStore store;
        QUORVEL_REQUIRE_SHELL_STORE(store);
        QVERIFY(store.grant("CASHIE", "STORET"));
        QVERIFY(store.grant("Cashie", "STOREX"));

        LogOnValues logOn;
        logOn.userCode = QStringLiteral("SOMEONE");
        logOn.groupCode = group;
        logOn.serviceSession = serviceSession;
        logOn.hours = {timeNumber(QTime(8, 0)), timeNumber(QTime(17, 30))};
        ScriptedMessages messages;
        // The lambda captures the case's time by value, so every clock reading returns that time
        // in the same number form as the hours.
        SectionAccess access(store.db(), logOn, messages, [at] { return timeNumber(at); });
        QVERIFY(access.refreshRights());

        // checkSection must return true exactly when no message is expected, and a refusal must
        // show exactly one information message.
        QCOMPARE(access.checkSection(accessCode), message.isEmpty());
        QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(messages.entries().first().kind, ScriptedMessages::Kind::Information);
    }

    void hasRightIsTheRowAlone() {
        ShellStore store;
        QUORVEL_REQUIRE_SHELL_STORE(store);
        LogOnValues logOn;
        logOn.groupCode = QStringLiteral("ZKWQMV");
        logOn.serviceSession = true;
        ScriptedMessages messages;
        SectionAccess access(store.db(), logOn, messages);
        QVERIFY(access.refreshRights());
        QVERIFY(!access.hasRight("USERXX"));
        // hasRight reflects only the loaded rows, while passesLevel also lets the service session
        // into USERXX; neither shows a message.
        QVERIFY(access.passesLevel("USERXX"));
        QVERIFY(messages.texts().isEmpty());
    }

    void refreshRightsFollowTheRows() {
        ShellStore store;
        QUORVEL_REQUIRE_SHELL_STORE(store);
        LogOnValues logOn;
        logOn.groupCode = QStringLiteral("CASHIE");
        ScriptedMessages messages;
        SectionAccess access(store.db(), logOn, messages);
        QVERIFY(access.refreshRights());
        QVERIFY(!access.hasRight("BRANDX"));
        QVERIFY(store.grant("CASHIE", "BRANDX"));
        // The grant is in the table but not yet in the loaded rights, which change only when
        // refreshRights runs.
        QVERIFY(!access.hasRight("BRANDX"));
        QVERIFY(access.refreshRights());
        QVERIFY(access.hasRight("BRANDX"));
        // A withdrawn right goes with the next refresh.
        QVERIFY(store.exec("DELETE FROM MAS_USERGROUPACCESS WHERE M_CODE = ? AND M_ACCESS = ?",
                           {"CASHIE", "BRANDX"}));
        QVERIFY(access.refreshRights());
        QVERIFY(!access.hasRight("BRANDX"));
    }
};

QTEST_GUILESS_MAIN(TestSectionAccess)
#include "tst_sectionaccess.moc"
