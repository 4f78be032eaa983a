/*
 * Exercises the user and user-group windows through a fake host over a shell store. It covers
 * defaults on insert, how a typed password is stored and then accepted at log-on, copy and paste,
 * and the change right for another user's password. It also covers an all-or-nothing group delete
 * and the RightsKeeper refusals that stop anyone being locked out of the rights editor. The rest
 * covers the no-password question, the link dialog, the group filter, percentage rounding, the
 * photo limit, both listings and page fit. Office bundles store and host and answers scalar
 * queries; click, field and pick drive the windows as a user would.
 */
#include "core/PasswordHash.h"
#include "core/TimeNumber.h"
#include "data/ui/EditPageFit.h"
#include "data/ui/FakeFileWindowHost.h"
#include "data/ui/FieldMapper.h"
#include "masters/pos/ui/WindowWalk.h"
#include "masters/users/RightsKeeper.h"
#include "masters/users/UserRules.h"
#include "masters/users/ui/TDLDlgUserLink.h"
#include "masters/users/ui/TdlgUserFilter.h"
#include "masters/users/ui/TfrmUser.h"
#include "masters/users/ui/TfrmUserGroup.h"
#include "masters/users/ui/UserWindowFactories.h"
#include "shell/LogOnCheck.h"
#include "shell/ShellStore.h"
#include "shell/StoredPassword.h"

#include "data/ui/LookupComboBox.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

// The user and user-group windows as an administrator meets them.
class TestUserWindows : public QObject {
    Q_OBJECT

private:
    using Command = FileNavigator::Command;

    // Store comes first and host second, because the host's initialiser reads the store and
    // members are built in declaration order.
    struct Office {
        ShellStore store;
        FakeFileWindowHost host;

        explicit Office(SqlDialect dialect = SqlDialect::Sqlite)
            : store(dialect), host(store.store().settings(), store.store().folder()) {}

        // Binds the values in order and returns column 0 of the first row. It returns a null
        // QVariant when the query fails or returns no rows.
        QVariant value(const QString &sql, const QVariantList &values = {}) {
            QSqlQuery query(store.db());
            query.prepare(sql);
            for (const QVariant &bound : values)
                query.addBindValue(bound);
            return query.exec() && query.next() ? query.value(0) : QVariant();
        }
        // A null value converts to 0, so a failed query and an empty table both count as zero.
        int count(const QString &sql, const QVariantList &values = {}) {
            return value(sql, values).toInt();
        }
    };

    // Clicks the navigator's button for the command, the same path a user's click takes.
    static void click(TfrmFileMain &window, Command command) {
        QTest::mouseClick(window.navigator().button(command), Qt::LeftButton);
    }

    // Looks up a child by object name. A missing one produces a warning and comes back as nullptr.
    template <typename Widget> static Widget *field(QWidget &window, const char *name) {
        auto *widget = window.findChild<Widget *>(QString::fromLatin1(name));
        if (!widget)
            qWarning("no widget %s", name);
        return widget;
    }

    // Chooses the entry that stores the value, as a click on it would.
    static void pick(QComboBox *combo, const QString &stored) {
        // Matches on the trimmed text in column 0 of the model. It emits activated itself, because
        // setCurrentIndex alone emits only currentIndexChanged, and handlers tied to a user's
        // choice would otherwise not run.
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->model()->index(i, 0).data().toString().trimmed() == stored) {
                combo->setCurrentIndex(i);
                emit combo->activated(i);
                return;
            }
        }
        // QFAIL returns from pick only; the caller carries on, but the test is already failed.
        QFAIL(qPrintable(QStringLiteral("no choice %1").arg(stored)));
    }

    // A new user typed into the window: code, group and password, then posted.
    static void addUser(TfrmUser &window, const QString &code, const QString &password) {
        // Insert first, so the typed code, group and password all land in a new record.
        click(window, Command::Insert);
        QTest::keyClicks(field<QLineEdit>(window, "code"), code);
        pick(field<QComboBox>(window, "userGroupCode"), "CLERKS");
        auto *passwordBox = field<QLineEdit>(window, "password");
        QTest::keyClicks(passwordBox, password);
        QCOMPARE(passwordBox->echoMode(), QLineEdit::Password);
        // Polishing applies the style, so styleHint answers the way it would once the box is
        // painted; the mask character must be '*'.
        passwordBox->ensurePolished(); // as painting it does
        QCOMPARE(passwordBox->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                                 passwordBox),
                 int(u'*'));
        // Post with a password typed, so no no-password question comes up here.
        click(window, Command::Post);
    }

private slots:
    void aNewUserHasTheDefaults() {
        Office office;
        QUORVEL_REQUIRE_SHELL_STORE(office.store);
        TfrmUser window(office.host);
        // Insert alone fills every default below; nothing is typed.
        click(window, Command::Insert);
        const Table &user = window.table();
        QCOMPARE(user.text("M_SEX"), QStringLiteral("F"));
        QCOMPARE(user.text("M_ACTIVE"), QStringLiteral("T"));
        QCOMPARE(user.text("M_DRAWER"), QStringLiteral("N"));
        QCOMPARE(user.text("M_COMMTYPE"), QStringLiteral("N"));
        QCOMPARE(user.number("M_COMMISSION"), 0.0);
        QCOMPARE(user.value("M_BIRTHDAY").toDateTime().date(), QDate(2080, 1, 1));
        // The stored from and to times are read back through WorkingHours, and they must span the
        // whole day from kDayStart to kDayEnd.
        const WorkingHours hours =
            WorkingHours::fromUserTimes(user.value("M_DATEFROM"), user.value("M_DATETO"));
        QCOMPARE(hours.start, WorkingHours::kDayStart);
        QCOMPARE(hours.end, WorkingHours::kDayEnd);
        // isVisibleTo judges visibility relative to the window, which itself is never shown in
        // this case.
        QVERIFY(!field<QComboBox>(window, "schemaCode")->isVisibleTo(&window));
    }

    // The typed password is stored as the installation says, never shown, and the log-on takes it.
    void theTypedPasswordLogsOn_data() {
        // An empty PASSWORD_FORM gives the hashed form. CLEAR keeps the password readable but in
        // capitals, so "secret" is stored as "SECRET".
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("hashed");
        QTest::newRow("sqlite, hashed") << SqlDialect::Sqlite << "" << true;
        QTest::newRow("postgres, hashed") << SqlDialect::Postgres << "" << true;
        QTest::newRow("sqlite, clear") << SqlDialect::Sqlite << "CLEAR" << false;
    }
    void theTypedPasswordLogsOn() {
        QFETCH(SqlDialect, dialect);
        QFETCH(QString, form);
        QFETCH(bool, hashed);
        Office office(dialect);
        QUORVEL_REQUIRE_SHELL_STORE(office.store);
        QVERIFY(office.store.addGroup("CLERKS"));
        // Register.ini is written in the store's folder, with CRLF line ends, before the window is
        // built.
        QFile registerIni(office.store.store().folder() + "/Register.ini");
        QVERIFY(registerIni.open(QIODevice::WriteOnly));
        registerIni.write(("[SECURITY]\r\nPASSWORD_FORM=" + form + "\r\n").toLatin1());
        registerIni.close();

        TfrmUser window(office.host);
        addUser(window, "ANNA", "secret");
        QCOMPARE(window.table().state(), Table::State::Browse);
        // After the post the password box is empty, so the typed text does not stay on screen.
        QVERIFY(field<QLineEdit>(window, "password")->text().isEmpty());
        const QString stored = office.store.storedPassword("ANNA");
        QCOMPARE(PasswordHash::isHash(stored), hashed);
        if (!hashed)
            QCOMPARE(stored, QStringLiteral("SECRET"));

        LogOnCheck check(office.store.db(), ShellSettings(),
                         [] { return timeNumber(QTime(9, 0)); });
        // The log-on takes the typed lower-case password even where the clear form stored it in
        // capitals, and refuses any other password.
        QVERIFY(check.check("ANNA", "secret").accepted());
        QVERIFY(!check.check("ANNA", "other").accepted());
    }

    void aPastedUserHasNoPassword() {
        Office office;
        QUORVEL_REQUIRE_SHELL_STORE(office.store);
        QVERIFY(office.store.addGroup("CLERKS"));
        QVERIFY(office.store.addUser("ANNA", ShellStore::hashOf("PW"), "CLERKS"));
        TfrmUser window(office.host);
        QVERIFY(window.table().locate({"M_CODE"}, {"ANNA"}));
        // Copy then Paste starts an insert from ANNA's row: the group comes across, but the
        // password is left null.
        click(window, Command::Copy);
        click(window, Command::Paste);
        QCOMPARE(window.table().state(), Table::State::Insert);
        QCOMPARE(window.table().text("M_USERGROUP"), QStringLiteral("CLERKS"));
        QVERIFY(window.table().value("M_PASSWORD").isNull());
        QTest::keyClicks(field<QLineEdit>(window, "code"), "BERT");
        // Yes is queued for the no-password question that this post asks.
        office.host.scripted.answer(true);
        click(window, Command::Post);
        QCOMPARE(window.table().state(), Table::State::Browse);
        QVERIFY(office.store.storedPassword("BERT").isEmpty());
    }

    // The service log-on may change users without CHGMAS, but another user's password only with.
    void anotherUsersPasswordNeedsTheChangeRight_data() {
        // The session is a service one in every row. Only changing another user's password turns
        // on CHGMAS; ANNA changing her own password needs no right.
        QTest::addColumn<QString>("logOnUser");
        QTest::addColumn<bool>("changeRight");
        QTest::addColumn<bool>("changed");
        QTest::newRow("another's, no right") << "WREN" << false << false;
        QTest::newRow("another's, with right") << "WREN" << true << true;
        QTest::newRow("own") << "ANNA" << false << true;
    }
    void anotherUsersPasswordNeedsTheChangeRight() {
        QFETCH(QString, logOnUser);
        QFETCH(bool, changeRight);
        QFETCH(bool, changed);
        Office office;
        QUORVEL_REQUIRE_SHELL_STORE(office.store);
        QVERIFY(office.store.addGroup("CLERKS"));
        QVERIFY(office.store.addUser("ANNA", "OLD", "CLERKS"));
        office.host.user = logOnUser;
        office.host.serviceSession = true;
        office.host.rights =
            changeRight ? QSet<QString>{MasterFile::kChangeRight} : QSet<QString>{};
        TfrmUser window(office.host);
        // The window is writable even without CHGMAS, because the session is a service one.
        QVERIFY(!window.file().isReadOnly());
        QVERIFY(window.table().locate({"M_CODE"}, {"ANNA"}));
        // Typing into the password box alone puts the table into Edit.
        QTest::keyClicks(field<QLineEdit>(window, "password"), "new");
        QCOMPARE(window.table().state(), Table::State::Edit);
        QCOMPARE(window.table().post(), changed);
        // The stored value is matched against NEW in capitals, although "new" was typed; a refused
        // post keeps OLD.
        QCOMPARE(StoredPassword::matches(office.store.storedPassword("ANNA"), "NEW"), changed);
        QCOMPARE(
            office.host.scripted.texts(),
            changed ? QStringList()
                    : QStringList{QStringLiteral(
                          "Password Denied !\r\nUser Not Allow To Change Other User's Password.")});
    }

    // A group goes with its rights and price levels, or, when any of that fails, not at all.
    void aDeletedGroupTakesItsRowsAlong_data() {
        // Each dialect runs once cleanly and once with the price-level table dropped.
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<bool>("fails");
        QTest::newRow("sqlite") << SqlDialect::Sqlite << false;
        QTest::newRow("postgres") << SqlDialect::Postgres << false;
        QTest::newRow("sqlite, failing") << SqlDialect::Sqlite << true;
        QTest::newRow("postgres, failing") << SqlDialect::Postgres << true;
    }
    void aDeletedGroupTakesItsRowsAlong() {
        QFETCH(SqlDialect, dialect);
        QFETCH(bool, fails);
        Office office(dialect);
        QUORVEL_REQUIRE_SHELL_STORE(office.store);
        QVERIFY(office.store.addGroup("CLERKS"));
        QVERIFY(office.store.grant("CLERKS", "STOREX"));
        QVERIFY(office.store.addUser("ANNA", "PW", "CLERKS"));
        // The price-level row carries the group code in M_USER, so it belongs to CLERKS and must
        // go with it.
        QVERIFY(office.store.exec("INSERT INTO MAS_USER_PRICELEVEL (M_USER, M_LEVEL) VALUES (?, ?)",
                                  {"CLERKS", "RETAIL"}));
        // With its table gone, the price-level part of the delete fails.
        if (fails)
            QVERIFY(QSqlQuery(office.store.db()).exec("DROP TABLE MAS_USER_PRICELEVEL"));
        TfrmUserGroup window(office.host);
        QVERIFY(window.table().locate({"M_CODE"}, {"CLERKS"}));
        office.host.scripted.answer(true);
        click(window, Command::Delete);
        // On failure both the group row and its rights are still there, so nothing of the delete
        // stays written.
        QCOMPARE(office.count("SELECT COUNT(*) FROM MAS_USERGROUP WHERE M_CODE = 'CLERKS'"),
                 fails ? 1 : 0);
        QCOMPARE(office.count("SELECT COUNT(*) FROM MAS_USERGROUPACCESS WHERE M_CODE = 'CLERKS'"),
                 fails ? 1 : 0);
        // The price-level count is checked only when its table still exists.
        if (!fails)
            QCOMPARE(
                office.count("SELECT COUNT(*) FROM MAS_USER_PRICELEVEL WHERE M_USER = 'CLERKS'"),
                0);
        // The group's user ANNA is never deleted along with the group.
        QCOMPARE(office.count("SELECT COUNT(*) FROM MAS_USER WHERE M_CODE = 'ANNA'"), 1);
    }

    // No change of users or groups may leave the logged-on user, or every active user, without
    // the rights editor; the service log-on is never refused.
    void nobodyIsLockedOutOfTheRights_data() {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<QString>("logOnUser");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refusal");
        // Per dialect, ADMIN deletes his own group, moves himself to CLERKS, or moves his hours
        // away from now. The SQLite-only rows cover ADMIN deleting himself, a clerk deleting or
        // deactivating ADMIN as the last editor, and the service session deleting the ADMIN group.
        // They also cover an allowed deletion of BOSS, who is moved into ADMIN's group first.
        for (const SqlDialect dialect : {SqlDialect::Sqlite, SqlDialect::Postgres}) {
            const char *name = dialect == SqlDialect::Sqlite ? "sqlite" : "postgres";
            QTest::addRow("%s: own group deleted", name)
                << dialect << "ADMIN"
                << "delete group ADMIN" << RightsKeeper::kOwnDeleteDenied;
            QTest::addRow("%s: own user moved", name)
                << dialect << "ADMIN"
                << "move ADMIN" << RightsKeeper::kOwnSaveDenied;
            // The log-on would refuse him now: two hours from now for an hour.
            QTest::addRow("%s: own hours moved off now", name)
                << dialect << "ADMIN"
                << "hours ADMIN" << RightsKeeper::kOwnSaveDenied;
        }
        // Deleting his own user is refused with the delete text, not the save text.
        QTest::newRow("own user deleted") << SqlDialect::Sqlite << "ADMIN"
                                          << "delete user ADMIN" << RightsKeeper::kOwnDeleteDenied;
        QTest::newRow("last editor deleted by a clerk")
            << SqlDialect::Sqlite << "ANNA"
            << "delete user ADMIN" << RightsKeeper::kLastDeleteDenied;
        QTest::newRow("last editor made inactive by a clerk")
            << SqlDialect::Sqlite << "ANNA"
            << "deactivate ADMIN" << RightsKeeper::kLastSaveDenied;
        QTest::newRow("service log-on deletes the group") << SqlDialect::Sqlite << "WREN"
                                                          << "delete group ADMIN" << QString();
        // BOSS is deleted while ADMIN himself stays an editor, so nothing is refused.
        QTest::newRow("another editor stays") << SqlDialect::Sqlite << "ADMIN"
                                              << "delete user BOSS" << QString();
    }
    void nobodyIsLockedOutOfTheRights() {
        QFETCH(SqlDialect, dialect);
        QFETCH(QString, logOnUser);
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        Office office(dialect);
        QUORVEL_REQUIRE_SHELL_STORE(office.store);
        QVERIFY(office.store.addGroup("CLERKS"));
        // CLERKS gets these four rights and nothing more, so its users may change and delete users
        // without themselves being rights editors.
        for (const char *right : {"USERXX", "USERGR", "CHGMAS", "DELMAS"})
            QVERIFY(office.store.grant("CLERKS", right));
        QVERIFY(office.store.addUser("ANNA", "PW", "CLERKS"));
        QVERIFY(office.store.addUser("BOSS", "PW", "CLERKS"));
        office.host.user = logOnUser;
        // A service session is given a group code used nowhere else, and ANNA keeps CLERKS.
        office.host.group = logOnUser == "ADMIN"  ? "ADMIN"
                            : logOnUser == "WREN" ? "ZKWQMV"
                                                  : "CLERKS";
        office.host.serviceSession = logOnUser == "WREN";
        if (change == "delete user BOSS")
            QVERIFY(office.store.exec(
                "UPDATE MAS_USER SET M_USERGROUP = 'ADMIN' WHERE M_CODE = 'BOSS'"));
        // ADMIN's starting rights are counted first, so a refused group delete can be compared
        // against the same number; more than two must be present before the test runs.
        const int adminRights =
            office.count("SELECT COUNT(*) FROM MAS_USERGROUPACCESS WHERE M_CODE = 'ADMIN'");
        QVERIFY(adminRights > 2);
        // The target is the last word of the change, so "delete group ADMIN" gives ADMIN.
        const QString target = change.section(' ', -1);
        if (change.startsWith("delete group")) {
            TfrmUserGroup window(office.host);
            QVERIFY(window.table().locate({"M_CODE"}, {target}));
            office.host.scripted.answer(true);
            click(window, Command::Delete);
        } else {
            TfrmUser window(office.host);
            QVERIFY(window.table().locate({"M_CODE"}, {target}));
            if (change.startsWith("delete")) {
                office.host.scripted.answer(true);
                click(window, Command::Delete);
            } else {
                click(window, Command::Edit);
                if (change.startsWith("move")) {
                    pick(field<QComboBox>(window, "userGroupCode"), "CLERKS");
                } else if (change.startsWith("hours")) {
                    const QTime now = QTime::currentTime();
                    // From two hours ahead to three hours ahead, so a log-on at the present time
                    // falls outside the hours.
                    field<QTimeEdit>(window, "timeFrom")->setTime(now.addSecs(2 * 3600));
                    field<QTimeEdit>(window, "timeTo")->setTime(now.addSecs(3 * 3600));
                } else {
                    // Clicks at (4, 4) inside the check box to toggle active off.
                    QTest::mouseClick(field<QCheckBox>(window, "active"), Qt::LeftButton, {},
                                      QPoint(4, 4));
                }
                click(window, Command::Post);
            }
        }
        // A delete first asks "Delete record?", then shows any refusal; a save shows only the
        // refusal.
        QStringList told;
        if (change.startsWith("delete"))
            told << QStringLiteral("Delete record?");
        if (!refusal.isEmpty())
            told << refusal;
        QCOMPARE(office.host.scripted.texts(), told);
        const bool refused = !refusal.isEmpty();
        // A refused group delete leaves ADMIN's rights at the starting count and an allowed one
        // removes them all. A user delete leaves one row or none. Every save row here is refused,
        // so the target stays ADMIN and active: M_USERGROUP joined to M_ACTIVE, ADMIN plus T,
        // gives ADMINT.
        if (change.startsWith("delete group"))
            QCOMPARE(
                office.count("SELECT COUNT(*) FROM MAS_USERGROUPACCESS WHERE M_CODE = 'ADMIN'"),
                refused ? adminRights : 0);
        else if (change.startsWith("delete"))
            QCOMPARE(office.count("SELECT COUNT(*) FROM MAS_USER WHERE M_CODE = ?", {target}),
                     refused ? 1 : 0);
        else
            QCOMPARE(office
                         .value("SELECT M_USERGROUP || M_ACTIVE FROM MAS_USER WHERE M_CODE = ?",
                                {target})
                         .toString(),
                     QStringLiteral("ADMINT"));
    }

    // A group whose users the log-on refuses (a supplier group) is no way into the rights: the
    // logged-on user's own group, as stored, may not become one, nor may the last editors'.
    void aSupplierGroupLocksNobodyOut_data() {
        // Per dialect, ADMIN acts on his own stored group, ANNA acts on the group of the last
        // editors, and the service session is never refused.
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<QString>("logOnUser");
        QTest::addColumn<QString>("refusal");
        for (const SqlDialect dialect : {SqlDialect::Sqlite, SqlDialect::Postgres}) {
            const char *name = dialect == SqlDialect::Sqlite ? "sqlite" : "postgres";
            QTest::addRow("%s: own group", name)
                << dialect << "ADMIN" << RightsKeeper::kOwnSaveDenied;
            QTest::addRow("%s: the last editors' group", name)
                << dialect << "ANNA" << RightsKeeper::kLastSaveDenied;
            QTest::addRow("%s: service log-on", name) << dialect << "WREN" << QString();
        }
    }
    void aSupplierGroupLocksNobodyOut() {
        QFETCH(SqlDialect, dialect);
        QFETCH(QString, logOnUser);
        QFETCH(QString, refusal);
        Office office(dialect);
        QUORVEL_REQUIRE_SHELL_STORE(office.store);
        QVERIFY(office.store.addGroup("CLERKS"));
        for (const char *right : {"USERGR", "CHGMAS"})
            QVERIFY(office.store.grant("CLERKS", right));
        QVERIFY(office.store.addUser("ANNA", "PW", "CLERKS"));
        office.host.user = logOnUser;
        // The session's group is the one of the log-on; the keeper goes by what is stored.
        office.host.group = logOnUser == "WREN" ? "ZKWQMV" : "CLERKS";
        office.host.serviceSession = logOnUser == "WREN";
        TfrmUserGroup window(office.host);
        QVERIFY(window.table().locate({"M_CODE"}, {"ADMIN"}));
        click(window, Command::Edit);
        // Marks ADMIN's group as a supplier group, one whose users the log-on refuses.
        pick(field<QComboBox>(window, "supplier"), "T");
        click(window, Command::Post);
        QCOMPARE(office.host.scripted.texts(),
                 refusal.isEmpty() ? QStringList() : QStringList{refusal});
        // A refusal leaves the record in Edit; an accepted save returns it to Browse.
        QCOMPARE(window.table().state(),
                 refusal.isEmpty() ? Table::State::Browse : Table::State::Edit);
        // F, the stored value before, remains unless the save was allowed.
        QCOMPARE(office.value("SELECT M_SUPPLIER FROM MAS_USERGROUP WHERE M_CODE = 'ADMIN'")
                     .toString()
                     .trimmed(),
                 refusal.isEmpty() ? QStringLiteral("T") : QStringLiteral("F"));
    }

    // Posting a user without a password asks first; No keeps the record being edited.
    void aUserWithoutAPasswordIsAskedAbout() {
        Office office;
        QUORVEL_REQUIRE_SHELL_STORE(office.store);
        QVERIFY(office.store.addGroup("CLERKS"));
        TfrmUser window(office.host);
        click(window, Command::Insert);
        QTest::keyClicks(field<QLineEdit>(window, "code"), "CARL");
        pick(field<QComboBox>(window, "userGroupCode"), "CLERKS");
        // No keeps the insert open and writes nothing; Yes on the second post stores CARL.
        office.host.scripted.answer(false);
        click(window, Command::Post);
        QCOMPARE(office.host.scripted.texts(),
                 QStringList{QStringLiteral("This user has no password. Save anyway ?")});
        QCOMPARE(window.table().state(), Table::State::Insert);
        QCOMPARE(office.count("SELECT COUNT(*) FROM MAS_USER WHERE M_CODE = 'CARL'"), 0);
        office.host.scripted.answer(true);
        click(window, Command::Post);
        QCOMPARE(window.table().state(), Table::State::Browse);
        QCOMPARE(office.count("SELECT COUNT(*) FROM MAS_USER WHERE M_CODE = 'CARL'"), 1);
    }

    // A user saved without a password, whose row another workstation's log-on rewrote as the
    // hash of the empty password, is asked about again when edited: the empty password is known
    // in either form.
    void anEditedUserWithoutAPasswordIsAskedAbout_data() {
        QTest::addColumn<bool>("hashed");
        QTest::newRow("stored empty") << false;
        QTest::newRow("stored as the hash of an empty one") << true;
    }
    void anEditedUserWithoutAPasswordIsAskedAbout() {
        QFETCH(bool, hashed);
        Office office;
        QUORVEL_REQUIRE_SHELL_STORE(office.store);
        QVERIFY(office.store.addGroup("CLERKS"));
        TfrmUser window(office.host);
        office.host.scripted.answer(true);
        // Yes is queued before addUser posts with an empty password.
        addUser(window, "CARL", "");
        QCOMPARE(window.table().state(), Table::State::Browse);
        if (hashed) {
            // The stored empty password is replaced with the hash of the empty string, then the
            // window's table is refreshed so it reads the new row.
            QVERIFY(office.store.exec("UPDATE MAS_USER SET M_PASSWORD = ? WHERE M_CODE = 'CARL'",
                                      {ShellStore::hashOf("")}));
            QVERIFY(window.table().refresh());
            LogOnCheck check(office.store.db(), ShellSettings(),
                             [] { return timeNumber(QTime(9, 0)); });
            // The log-on accepts the empty password against the hashed row.
            QVERIFY(check.check("CARL", "").accepted());
        }
        const QString stored = office.store.storedPassword("CARL");
        office.host.scripted.answer(false);
        // Only the description changes, yet the question is asked again, because the password is
        // still empty.
        QTest::keyClicks(field<QLineEdit>(window, "description"), "Carl");
        click(window, Command::Post);
        QCOMPARE(window.table().state(), Table::State::Edit);
        office.host.scripted.answer(true);
        click(window, Command::Post);
        QCOMPARE(window.table().state(), Table::State::Browse);
        // Three questions in all: one from addUser's post and two from the edit's posts.
        QCOMPARE(office.host.scripted.texts(),
                 QStringList(3, QStringLiteral("This user has no password. Save anyway ?")));
        // Answering yes on the edit leaves the stored password exactly as it was, in either form.
        QCOMPARE(office.store.storedPassword("CARL"), stored);
        QCOMPARE(office.value("SELECT M_DESC FROM MAS_USER WHERE M_CODE = 'CARL'").toString(),
                 QStringLiteral("Carl"));
    }

    // "&OK" writes the user's list in one go: a duplicate entry fails it and the old links stay.
    void linksAreWrittenInOneGo_data() {
        // Each dialect runs once as a clean write and once with a duplicate in the list.
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<bool>("duplicate");
        QTest::newRow("sqlite") << SqlDialect::Sqlite << false;
        QTest::newRow("postgres") << SqlDialect::Postgres << false;
        QTest::newRow("sqlite, duplicate") << SqlDialect::Sqlite << true;
        QTest::newRow("postgres, duplicate") << SqlDialect::Postgres << true;
    }
    void linksAreWrittenInOneGo() {
        QFETCH(SqlDialect, dialect);
        QFETCH(bool, duplicate);
        Office office(dialect);
        QUORVEL_REQUIRE_SHELL_STORE(office.store);
        QVERIFY(office.store.addGroup("CLERKS"));
        // The trailing 1 matches the link kind the dialog is opened with, which shows as
        // User->Brand.
        QVERIFY(office.store.addUser("ANNA", "PW", "CLERKS", "T", {}, {}, 1));
        for (const char *brand : {"ACME", "BOLT", "CORE"})
            QVERIFY(office.store.exec("INSERT INTO MAS_BRAND (M_CODE, M_DESC) VALUES (?, ?)",
                                      {brand, QString(brand).toLower()}));
        // A link to a brand deleted since shows with an empty description.
        for (const char *code : {"ACME", "GONE"})
            QVERIFY(office.store.exec(
                "INSERT INTO MAS_USER_LINK (M_USER, M_LINK, M_CODE) VALUES (?, ?, ?)",
                {"ANNA", 1, code}));

        TDLDlgUserLink dialog("ANNA", 1, true, office.host);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("User->Brand Link"));
        QListWidget *source = dialog.sourceList();
        QListWidget *destination = dialog.destinationList();
        // Destination holds the stored links in code order. Source holds the brands not yet
        // linked, BOLT and then CORE.
        QCOMPARE(destination->count(), 2);
        QCOMPARE(destination->item(0)->text(), QStringLiteral("ACME ( acme )"));
        QCOMPARE(destination->item(1)->text(), QStringLiteral("GONE ( )"));
        QCOMPARE(source->item(0)->text(), QStringLiteral("BOLT ( bolt )"));
        source->item(1)->setSelected(true);
        // The first push button is taken as ">", which moves the selected CORE across.
        QTest::mouseClick(dialog.findChildren<QPushButton *>().at(0), Qt::LeftButton); // ">"
        // Adding CORE again by hand puts a duplicate into the list the write receives.
        if (duplicate)
            destination->addItem(QStringLiteral("CORE ( core )"));
        dialog.accept();
        QSqlQuery links(office.store.db());
        QVERIFY(links.exec("SELECT M_CODE FROM MAS_USER_LINK WHERE M_USER = 'ANNA' "
                           "ORDER BY M_CODE"));
        QStringList codes;
        while (links.next())
            codes.append(links.value(0).toString().trimmed());
        // The duplicate fails the whole write, leaving the old ACME and GONE. Otherwise CORE joins
        // them.
        const QStringList expected =
            duplicate ? QStringList{"ACME", "GONE"} : QStringList{"ACME", "CORE", "GONE"};
        QCOMPARE(codes, expected);
        QCOMPARE(office.host.scripted.entries().size(), duplicate ? 1 : 0);
        // A failed write shows one message and leaves the dialog unaccepted, with result 0.
        QCOMPARE(dialog.result(), duplicate ? 0 : int(QDialog::Accepted));
    }

    // With a link stored, the link kind is locked and the link button is open; a user without
    // links gets the reverse.
    void theLinkKindIsFixedWhileLinksExist() {
        Office office;
        QUORVEL_REQUIRE_SHELL_STORE(office.store);
        QVERIFY(office.store.addGroup("CLERKS"));
        QVERIFY(office.store.addUser("ANNA", "PW", "CLERKS", "T", {}, {}, 1));
        QVERIFY(office.store.addUser("BERT", "PW", "CLERKS"));
        QVERIFY(office.store.exec(
            "INSERT INTO MAS_USER_LINK (M_USER, M_LINK, M_CODE) VALUES ('ANNA', 1, 'ACME')"));
        TfrmUser window(office.host);
        window.show();
        QVERIFY(window.table().locate({"M_CODE"}, {"ANNA"}));
        QVERIFY(!field<QComboBox>(window, "linkKind")->isEnabled());
        QVERIFY(field<QPushButton>(window, "linkCodes")->isEnabled());
        QVERIFY(window.table().locate({"M_CODE"}, {"BERT"}));
        QVERIFY(field<QComboBox>(window, "linkKind")->isEnabled());
        QVERIFY(!field<QPushButton>(window, "linkCodes")->isEnabled());
    }

    void theGroupFilterNarrowsAndFillsNewUsers() {
        Office office;
        QUORVEL_REQUIRE_SHELL_STORE(office.store);
        QVERIFY(office.store.addGroup("CLERKS"));
        QVERIFY(office.store.addUser("ANNA", "PW", "CLERKS"));
        TfrmUser window(office.host);
        // ANNA plus the installation's ADMIN makes two rows before filtering.
        QCOMPARE(window.table().recordCount(), 2); // ANNA and the installation's ADMIN
        // The group is chosen before the box is checked. Checking it narrows the rows to ANNA,
        // locks the group picker and fills CLERKS into new users.
        pick(window.filterPicker(), "CLERKS");
        window.filterBox()->setChecked(true);
        QCOMPARE(window.table().recordCount(), 1);
        QVERIFY(!field<QComboBox>(window, "userGroupCode")->isEnabled());
        click(window, Command::Insert);
        QCOMPARE(window.table().text("M_USERGROUP"), QStringLiteral("CLERKS"));
    }

    // A typed percentage passes through the general rounding rule to the rate picture's decimals.
    void percentagesAreRoundedOnEntry_data() {
        // With picture 0.00, 12.345 rounds to 12.35 when general rounding is on and stays 12.345
        // when it is off.
        QTest::addColumn<bool>("rounding");
        QTest::addColumn<double>("stored");
        QTest::newRow("rounding on") << true << 12.35;
        QTest::newRow("rounding off") << false << 12.345;
    }
    void percentagesAreRoundedOnEntry() {
        QFETCH(bool, rounding);
        QFETCH(double, stored);
        Office office;
        QUORVEL_REQUIRE_SHELL_STORE(office.store);
        office.host.config.general.generalRoundingCalculation = rounding;
        office.host.config.pictures.rate = NumberPicture::fromPicture("0.00");
        TfrmUserGroup groups(office.host);
        click(groups, Command::Insert);
        // setValue applies the rounding itself, so the value reads back rounded before any post;
        // group discount and user commission follow the same rule.
        QVERIFY(groups.table().setValue("M_DISCOUNT", 12.345));
        QCOMPARE(groups.table().number("M_DISCOUNT"), stored);
        TfrmUser users(office.host);
        click(users, Command::Insert);
        QVERIFY(users.table().setValue("M_COMMISSION", 12.345));
        QCOMPARE(users.table().number("M_COMMISSION"), stored);
    }

    // Without USER_FILESIZE in Setup.ini the limit is nought: every photo is too large.
    void aPhotoOverTheLimitIsRefused() {
        Office office;
        QUORVEL_REQUIRE_SHELL_STORE(office.store);
        // A six-byte file is enough, since any size over the nought limit is refused.
        QFile photo(office.store.store().folder() + "/anna.bmp");
        QVERIFY(photo.open(QIODevice::WriteOnly));
        photo.write("BM....");
        photo.close();
        TfrmUser window(office.host);
        QVERIFY(!window.rules().loadPhoto(photo.fileName()));
        QCOMPARE(office.host.scripted.entries().size(), 1);
        QVERIFY(office.host.scripted.texts().first().startsWith("File Over Size !"));
        // The refusal leaves the table in Browse; nothing starts an edit.
        QCOMPARE(window.table().state(), Table::State::Browse);
    }

    void printOffersBothListings_data() {
        QTest::addColumn<bool>("byGroup");
        QTest::addColumn<QString>("document");
        // Without byGroup the plain User listing is asked for, with byGroup the User By Group
        // listing.
        QTest::newRow("all users") << false << "User";
        QTest::newRow("by group") << true << "User By Group";
    }
    void printOffersBothListings() {
        QFETCH(bool, byGroup);
        QFETCH(QString, document);
        Office office;
        QUORVEL_REQUIRE_SHELL_STORE(office.store);
        TfrmUser window(office.host);
        // The sort order is kept so the check can show printing leaves it as it was.
        const QStringList order = window.table().order();
        TdlgUserFilter filter(window.table(), office.host, &window);
        filter.byGroup()->setChecked(byGroup);
        filter.accept();
        // The host records each listing asked for, and exactly one is asked for here, named by the
        // choice.
        QCOMPARE(office.host.listings, QStringList{document});
        QCOMPARE(window.table().order(), order);
    }

    // "User Listing By Group" heads each group with its code, description and other description
    // and lists its users under it; the window's group filter keeps to its group. A user whose
    // group is gone still prints, under the code.
    void listingByGroupNamesEachGroup_data() {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<QString>("filterGroup");
        QTest::addColumn<QStringList>("ordered");
        QTest::addColumn<QStringList>("absent");
        // Each list is the expected text in order: the heading, then the group code, description
        // and other description, then each user's code and name. GONE has no group row, so only
        // its code heads U4.
        const QStringList cashiers{"USER GROUP :", "CASHR", "Front Cashiers", "Kasir Depan", "U2",
                                   "Ursula Two",   "U3",    "Umar Three"};
        const QStringList gone{"USER GROUP :", "GONE", "U4", "Uma Four"};
        const QStringList managers{"USER GROUP :",   "MGR", "Store Managers",
                                   "Pengurus Kedai", "U1",  "Ulrich One"};
        for (SqlDialect dialect : {SqlDialect::Sqlite, SqlDialect::Postgres}) {
            const QString engine = dialect == SqlDialect::Sqlite ? "sqlite" : "postgres";
            // Unfiltered, the groups print as CASHR, GONE, MGR. Filtered to MGR, the other groups'
            // codes and users must be absent.
            QTest::addRow("%s, every group", qPrintable(engine))
                << dialect << QString() << cashiers + gone + managers << QStringList{};
            QTest::addRow("%s, filtered to MGR", qPrintable(engine))
                << dialect << "MGR" << managers << QStringList{"CASHR", "U2", "GONE", "U4"};
        }
    }
    void listingByGroupNamesEachGroup() {
        QFETCH(SqlDialect, dialect);
        QFETCH(QString, filterGroup);
        QFETCH(QStringList, ordered);
        QFETCH(QStringList, absent);
        ShellStore store(dialect);
        QUORVEL_REQUIRE_SHELL_STORE(store);
        QSqlQuery insert(store.db());
        for (const QString &row : {"INSERT INTO MAS_USERGROUP (M_CODE, M_DESC, M_ODESC) VALUES "
                                   "('CASHR', 'Front Cashiers', 'Kasir Depan')",
                                   "INSERT INTO MAS_USERGROUP (M_CODE, M_DESC, M_ODESC) VALUES "
                                   "('MGR', 'Store Managers', 'Pengurus Kedai')"})
            QVERIFY2(insert.exec(row), qPrintable(insert.lastError().text()));
        // PrintingHost keeps the printed text for printedTextFault to check against the ordered
        // and absent lists.
        PrintingHost host(store.store().settings(), store.store().folder());
        TfrmUser window(host);
        // Users go in through the window's own connection, after the window is built.
        QSqlQuery users(window.file().connection().database());
        QVERIFY(
            users.prepare("INSERT INTO MAS_USER (M_CODE, M_DESC, M_USERGROUP) VALUES (?, ?, ?)"));
        for (const QStringList &user :
             {QStringList{"U1", "Ulrich One", "MGR"}, QStringList{"U2", "Ursula Two", "CASHR"},
              QStringList{"U3", "Umar Three", "CASHR"}, QStringList{"U4", "Uma Four", "GONE"}}) {
            for (const QString &value : user)
                users.addBindValue(value);
            QVERIFY2(users.exec(), qPrintable(users.lastError().text()));
        }
        // The filter is set through the rules, turned on only when a group is given.
        window.rules().setGroupFilter(!filterGroup.isEmpty(), filterGroup);
        window.show();
        TdlgUserFilter choice(window.table(), host, &window);
        choice.show();
        QVERIFY(QTest::qWaitForWindowExposed(&choice));
        QTest::mouseClick(choice.byGroup(), Qt::LeftButton);
        // The dialog's &OK button is found by its caption and clicked.
        for (QPushButton *button : choice.findChildren<QPushButton *>()) {
            if (button->text() == "&OK")
                QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(host.listings, QStringList{"User By Group"});
        const QString fault = printedTextFault(host.printedText, ordered, absent);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Every edit page fits a maximised window at 1366x768 (see editPageMisfit).
    void editPagesFitTheScreen_data() {
        // The window numbers under which the two factories build their windows.
        QTest::addColumn<int>("windowNumber");
        QTest::newRow("User Group") << 9;
        QTest::newRow("User") << 11;
    }
    void editPagesFitTheScreen() {
        QFETCH(int, windowNumber);
        Office office;
        QUORVEL_REQUIRE_SHELL_STORE(office.store);
        std::unique_ptr<TfrmFileMain> window;
        // The factory with the row's number builds the window. qobject_cast yields null if it is
        // not a TfrmFileMain, and the QVERIFY below catches that.
        for (const FileWindowFactory &factory : UserWindowFactories::factories()) {
            if (factory.windowNumber == windowNumber)
                window.reset(qobject_cast<TfrmFileMain *>(factory.create(office.host)));
        }
        QVERIFY(window);
        const QString misfit = editPageMisfit(*window);
        QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
    }
};

// Uses the full GUI main, since these windows are built, shown and clicked.
QTEST_MAIN(TestUserWindows)
#include "tst_userwindows.moc"
