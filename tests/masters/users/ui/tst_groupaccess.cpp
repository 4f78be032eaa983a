/*
 * Drives the group-rights window through a fake host over a shell store. Ticks on the entries of
 * the located group are saved with the save button. The test then checks the rows written, the
 * single GROUPA stamp in MAS_DATE_UPDATE and the host's count of rights changes. A log-on and
 * SectionAccess then show which catalogue windows a user of that group passes. Further cases make
 * the stamp write fail to prove the whole save is undone, refuse a save of one's own group, and
 * check that a window without rights only chooses groups.
 */
#include "core/TimeNumber.h"
#include "data/ui/FakeFileWindowHost.h"
#include "masters/users/GroupRights.h"
#include "masters/users/RightsKeeper.h"
#include "masters/users/ui/TfrmGroupAccess.h"
#include "shell/LogOnCheck.h"
#include "shell/SectionAccess.h"
#include "shell/ShellStore.h"
#include "shell/WindowCatalogue.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QToolButton>

// The rights editor as an administrator meets it: the ticks of the selected group, saved in one
// go, and what a user of the group may open afterwards.
class TestGroupAccess : public QObject {
    Q_OBJECT

private:
    // Reads the codes with a bound query, trimmed so padded values compare equal to the test's
    // codes. A failed query yields an empty set instead of an error.
    static QSet<QString> rightsOf(ShellStore &store, const QString &group) {
        QSet<QString> codes;
        QSqlQuery query(store.db());
        query.prepare("SELECT M_ACCESS FROM MAS_USERGROUPACCESS WHERE M_CODE = ?");
        query.addBindValue(group);
        if (query.exec()) {
            while (query.next())
                codes.insert(query.value(0).toString().trimmed());
        }
        return codes;
    }

    // A group with one right and a user of it; the window opened on that group.
    struct Editor {
        ShellStore store;
        FakeFileWindowHost host;
        std::unique_ptr<TfrmGroupAccess> window;

        // The host's initialiser reads the store, which works only because store is declared
        // before host and members are built in declaration order.
        explicit Editor(SqlDialect dialect)
            : store(dialect), host(store.store().settings(), store.store().folder()) {}

        // Seeds CLERKS with REGION alone and user ANNA with password PW, then shows the window and
        // waits until it is exposed before locating CLERKS. Returns false at the first step that
        // fails; if seeding fails, window stays null.
        bool open() {
            if (!store.addGroup("CLERKS") || !store.grant("CLERKS", "REGION") ||
                !store.addUser("ANNA", ShellStore::hashOf("PW"), "CLERKS"))
                return false;
            window = std::make_unique<TfrmGroupAccess>(host);
            window->show();
            return QTest::qWaitForWindowExposed(window.get()) &&
                   window->table().locate({"M_CODE"}, {"CLERKS"});
        }
        // Sets the check state as a click would. A code with no entry fails through QVERIFY2,
        // which returns from tick only: the calling slot goes on running but is already marked
        // failed.
        void tick(const QString &code, bool ticked = true) {
            QListWidgetItem *item = window->entry(code);
            QVERIFY2(item, qPrintable(code));
            item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        }
    };

private slots:
    void savedRightsAreWhatTheGroupsUsersSee_data() { TestStore::addDialectRows(); }
    void savedRightsAreWhatTheGroupsUsersSee() {
        QFETCH(SqlDialect, dialect);
        Editor editor(dialect);
        QUORVEL_REQUIRE_SHELL_STORE(editor.store);
        QVERIFY(editor.open());
        // REGION, granted in open(), shows ticked as soon as CLERKS is located.
        QCOMPARE(editor.window->entry("REGION")->checkState(), Qt::Checked);
        QVERIFY(editor.window->statusLabel()->text().isEmpty());

        editor.tick("REGION", false);
        editor.tick("STOREX");
        editor.tick("BRANDX");
        editor.tick("OTOOLS");
        // One click writes all four ticks together: REGION comes out and three codes go in.
        QTest::mouseClick(editor.window->saveButton(), Qt::LeftButton);
        QVERIFY(editor.host.scripted.entries().isEmpty());
        QCOMPARE(rightsOf(editor.store, "CLERKS"), (QSet<QString>{"STOREX", "BRANDX", "OTOOLS"}));
        // The whole save reports exactly one rights change to the host and writes exactly one
        // GROUPA stamp row.
        QCOMPARE(editor.host.rightsChanges, 1);
        QSqlQuery stamp(editor.store.db());
        QVERIFY(stamp.exec("SELECT COUNT(*) FROM MAS_DATE_UPDATE WHERE M_FILE = 'GROUPA'"));
        QVERIFY(stamp.next());
        QCOMPARE(stamp.value(0).toInt(), 1);

        // The log-on clock is fixed at 09:00, so the result does not depend on the time of day the
        // test runs.
        LogOnCheck check(editor.store.db(), ShellSettings(),
                         [] { return timeNumber(QTime(9, 0)); });
        const LogOnCheck::Result logOn = check.check("ANNA", "PW");
        QVERIFY(logOn.accepted());
        ScriptedMessages messages;
        SectionAccess access(editor.store.db(), logOn.values, messages);
        QVERIFY(access.refreshRights());
        QStringList seen;
        // Walks the catalogue in its own order. Of the three saved codes, only STOREX and BRANDX
        // come out as access codes of windows ANNA passes, and they come in catalogue order.
        for (const WindowDescriptor &window : WindowCatalogue::windows()) {
            if (access.passesLevel(window.accessCode))
                seen.append(window.accessCode);
        }
        QCOMPARE(seen, (QStringList{"STOREX", "BRANDX"}));
    }

    // The stamp is the last write of the save: when it fails, the rows deleted and inserted
    // before it are undone and the group keeps what it had.
    void aFailedSaveLeavesTheOldRights_data() { TestStore::addDialectRows(); }
    void aFailedSaveLeavesTheOldRights() {
        QFETCH(SqlDialect, dialect);
        Editor editor(dialect);
        QUORVEL_REQUIRE_SHELL_STORE(editor.store);
        QVERIFY(editor.open());
        editor.tick("REGION", false);
        editor.tick("STOREX");
        // Dropping the stamp table makes the last write of the save fail, after the rights rows
        // have already been deleted and inserted.
        QVERIFY(QSqlQuery(editor.store.db()).exec("DROP TABLE MAS_DATE_UPDATE"));
        // saveTicks is called directly, instead of through the button, so its false result can be
        // checked.
        QVERIFY(!editor.window->saveTicks());
        QCOMPARE(editor.host.scripted.entries().size(), 1);
        // REGION is back and STOREX is absent: the delete and the insert were undone together with
        // the stamp.
        QCOMPARE(rightsOf(editor.store, "CLERKS"), QSet<QString>{"REGION"});
        QCOMPARE(editor.host.rightsChanges, 0);
    }

    // Nobody saves his own group out of the editor; the service log-on is the way back in. His
    // own group is the one stored now, whatever group he logged on with.
    void ownGroupKeepsTheEditorRights_data() {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<QString>("logOnUser");
        QTest::addColumn<bool>("movedSinceLogOn");
        QTest::addColumn<QString>("refusal");
        // Four rows per dialect. ANNA logs on in CLERKS. ADMIN logs on in ADMIN and is moved into
        // CLERKS once the window is open. ADMIN logs on in his own group. WREN is a service
        // session under a group code used nowhere else. Only the first two rows are refused.
        for (const SqlDialect dialect : {SqlDialect::Sqlite, SqlDialect::Postgres}) {
            const char *name = dialect == SqlDialect::Sqlite ? "sqlite" : "postgres";
            QTest::addRow("%s: own group", name)
                << dialect << "ANNA" << false << RightsKeeper::kOwnSaveDenied;
            QTest::addRow("%s: moved to the group since the log-on", name)
                << dialect << "ADMIN" << true << RightsKeeper::kOwnSaveDenied;
            QTest::addRow("%s: another group", name) << dialect << "ADMIN" << false << QString();
            QTest::addRow("%s: service log-on", name) << dialect << "WREN" << false << QString();
        }
    }
    void ownGroupKeepsTheEditorRights() {
        QFETCH(SqlDialect, dialect);
        QFETCH(QString, logOnUser);
        QFETCH(bool, movedSinceLogOn);
        QFETCH(QString, refusal);
        Editor editor(dialect);
        QUORVEL_REQUIRE_SHELL_STORE(editor.store);
        // CLERKS is given GROUPA, so unticking it below would take the rights editor away from the
        // group being saved.
        QVERIFY(editor.store.grant("CLERKS", "GROUPA"));
        QVERIFY(editor.store.grant("CLERKS", "CHGMAS"));
        editor.host.user = logOnUser;
        editor.host.group = logOnUser == "ANNA"   ? "CLERKS"
                            : logOnUser == "WREN" ? "ZKWQMV"
                                                  : "ADMIN";
        editor.host.serviceSession = logOnUser == "WREN";
        QVERIFY(editor.open());
        // The move is written after the window opened, so any refusal must come from the group
        // stored at save time, not from the session's group.
        if (movedSinceLogOn)
            QVERIFY(editor.store.exec(
                "UPDATE MAS_USER SET M_USERGROUP = 'CLERKS' WHERE M_CODE = 'ADMIN'"));
        editor.tick("GROUPA", false);
        QTest::mouseClick(editor.window->saveButton(), Qt::LeftButton);
        QCOMPARE(editor.host.scripted.texts(),
                 refusal.isEmpty() ? QStringList() : QStringList{refusal});
        // GROUPA survives exactly when the save was refused.
        QCOMPARE(rightsOf(editor.store, "CLERKS").contains("GROUPA"), !refusal.isEmpty());
    }

    // With an empty right set the window can neither save, edit nor insert; it only chooses which
    // group to show.
    void groupsAreOnlyChosenHere() {
        Editor editor(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_SHELL_STORE(editor.store);
        editor.host.rights = {};
        QVERIFY(editor.open());
        QVERIFY(!editor.window->saveButton()->isEnabled());
        QVERIFY(editor.window->file().isReadOnly());
        QVERIFY(!editor.window->navigator().isCommandEnabled(FileNavigator::Command::Insert));
        // Copy is clicked even though insert is disabled. It answers with a message rather than
        // doing nothing.
        editor.window->navigator().button(FileNavigator::Command::Copy)->click();
        QCOMPARE(editor.host.scripted.texts(), QStringList{"Copy Record Not Available !"});

        // Ticks left unsaved are dropped when another group is chosen and come back on Reset.
        editor.tick("STOREX");
        // Moving to ADMIN and back to CLERKS drops the unsaved STOREX tick.
        QVERIFY(editor.window->table().locate({"M_CODE"}, {"ADMIN"}));
        QVERIFY(editor.window->table().locate({"M_CODE"}, {"CLERKS"}));
        QCOMPARE(editor.window->entry("STOREX")->checkState(), Qt::Unchecked);

        // The bottom buttons tick the inner page shown, and only that one, until Reset.
        QPushButton *tickAll = nullptr;
        QPushButton *reset = nullptr;
        // The two bottom buttons are found by their captions.
        for (QPushButton *button : editor.window->findChildren<QPushButton *>()) {
            if (button->text() == "Tick All")
                tickAll = button;
            else if (button->text() == "Reset")
                reset = button;
        }
        QVERIFY(tickAll && reset);
        QTest::mouseClick(tickAll, Qt::LeftButton);
        QCOMPARE(editor.window->entry("OTOOLS")->checkState(), Qt::Checked);
        // SDESIG lies outside the page shown, so Tick All left it unticked while ticking OTOOLS.
        QCOMPARE(editor.window->entry("SDESIG")->checkState(), Qt::Unchecked);
        QTest::mouseClick(reset, Qt::LeftButton);
        // Reset returns the ticks to CLERKS as stored, and the stored rights have no OTOOLS.
        QCOMPARE(editor.window->entry("OTOOLS")->checkState(), Qt::Unchecked);
    }
};

// Uses the full GUI main, since these cases show windows and click on them.
QTEST_MAIN(TestGroupAccess)
#include "tst_groupaccess.moc"
