#include "core/IniFile.h"
#include "core/PasswordHash.h"
#include "core/ScriptedMessages.h"
#include "data/table/Table.h"
#include "data/ui/FieldMapper.h"
#include "data/ui/FileNavigator.h"
#include "data/ui/TfrmFileMain.h"
#include "shell/LogOnCheck.h"
#include "shell/ShellStore.h"
#include "shell/WindowCatalogue.h"
#include "shell/ui/MasterWindows.h"
#include "shell/ui/TdlgChangePassword.h"
#include "shell/ui/TdlgLogOn.h"
#include "shell/ui/TdlgLogOnPassword.h"
#include "shell/ui/TfrmSystem.h"
#include "shell/ui/WindowRegistry.h"
#include "support/ModalWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

// A child window with an unsaved record whose user answers Cancel to closing it.
class KeptWindow : public QWidget {
public:
    bool keep = true;

protected:
    void closeEvent(QCloseEvent *event) override { event->setAccepted(!keep); }
};

} // namespace

// The main window as a user meets it: it shows, asks for a log-on, and offers the tree.
class TestTfrmSystem : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ShellStore> m_store;
    QTemporaryDir m_folder;
    ScriptedMessages m_messages;
    std::unique_ptr<TfrmSystem> m_frame;
    std::unique_ptr<QObject> m_drivers = std::make_unique<QObject>();

    ShellStore &newStore(SqlDialect dialect = SqlDialect::Sqlite) {
        m_store = std::make_unique<ShellStore>(dialect);
        return *m_store;
    }

    TfrmSystem &newFrame() {
        ShellEnvironment environment;
        environment.programFolder = m_folder.path();
        environment.config = RunningConfig::read(IniFile(m_folder.filePath("Register.ini")),
                                                 IniFile(m_folder.filePath("Setup.ini")));
        environment.databaseSettings = m_store->store().settings();
        m_frame = std::make_unique<TfrmSystem>(environment, m_messages);
        return *m_frame;
    }

    // Acts once on the next modal dialog of that kind, from inside the dialog's own loop; the
    // watch ends with the test.
    template <typename Dialog> void whenShown(std::function<void(Dialog *)> act) {
        ::whenShown<Dialog>(act, m_drivers.get());
    }

    // Types ADMIN's code and password as a user does: Enter after each.
    static void typeAdmin(QDialog *dialog) {
        auto *code = dialog->findChild<QLineEdit *>(QStringLiteral("edtCode"));
        auto *password = dialog->findChild<QLineEdit *>(QStringLiteral("edtPassword"));
        if (code) {
            QTest::keyClicks(code, QStringLiteral("admin"));
            QTest::keyClick(code, Qt::Key_Return);
        }
        QTest::keyClicks(password, QStringLiteral("admin"));
        QTest::keyClick(password, Qt::Key_Return);
    }

    // Shows the main window and logs on as ADMIN; false when nobody got logged on.
    bool logOn(TfrmSystem &frame) {
        whenShown<TdlgLogOn>(typeAdmin);
        frame.show();
        return QTest::qWaitFor([&] { return frame.logOnValues().isLoggedOn(); });
    }

    static void pressEnterOn(QTreeWidget *tree, QTreeWidgetItem *entry) {
        tree->setCurrentItem(entry);
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Return);
    }

    QAction *command(const char *objectName) const {
        return m_frame->findChild<QAction *>(QString::fromLatin1(objectName));
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Whatever a test left open goes through its close event, even after a failed check, and
    // the main window goes before the store it works on.
    void cleanup() {
        if (m_frame) {
            for (QWidget *window : m_frame->findChildren<QWidget *>()) {
                if (auto *kept = dynamic_cast<KeptWindow *>(window))
                    kept->keep = false;
            }
            m_frame->closeAllChildWindows();
        }
        m_frame.reset();
        m_store.reset();
        m_messages.clear();
        // A dialog a test waited for in vain must not be answered in the next test.
        m_drivers = std::make_unique<QObject>();
    }

    void logsOnAsAdminAndSeesTheTree() {
        ShellStore &store = newStore();
        QUORVEL_REQUIRE_SHELL_STORE(store);
        TfrmSystem &frame = newFrame();
        QVERIFY2(frame.isReady(), qPrintable(frame.errorText()));
        QVERIFY(logOn(frame));
        QCOMPARE(frame.logOnValues().userCode, QStringLiteral("ADMIN"));
        QTreeWidget *tree = frame.menuTree();
        QTRY_COMPARE(tree->topLevelItemCount(), 1);
        QTreeWidgetItem *root = tree->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("File Maintenance"));
        QCOMPARE(root->childCount(), 5);
        QCOMPARE(root->child(0)->text(0), QStringLiteral("Store Setup"));
        QCOMPARE(root->child(0)->child(1)->text(0), QStringLiteral("Store Type"));
        // FULL_EXPAND "N": collapsed after log-on.
        QVERIFY(!root->isExpanded());
        // A window opens once, is listed in "Form Opened", and goes with "Close Form".
        static int created = 0;
        WindowRegistry::instance().addWindow(3, [](FileWindowHost &) {
            ++created;
            auto *window = new QWidget;
            window->setWindowTitle(QStringLiteral("Store Type"));
            return window;
        });
        frame.openWindowByNumber(3);
        frame.openWindowByNumber(3);
        QCOMPARE(created, 1);
        QCOMPARE(frame.openChildWindowCount(), 1);
        auto *formOpened = frame.findChild<QComboBox *>(QStringLiteral("cboFormOpened"));
        QCOMPARE(formOpened->currentText(), QStringLiteral("Store Type"));
        QVERIFY(frame.closeAllChildWindows());
        QTRY_COMPARE(formOpened->count(), 0);
        QCOMPARE(frame.openChildWindowCount(), 0);

        // Enter in the code box moved on to the password; it did not press OK with an empty one.
        QVERIFY(!m_messages.texts().contains(
            QStringLiteral("Invalid User Code or Password !\r\nPlease try again.")));
        // No store of that code in a fresh store: said, and the program goes on.
        QVERIFY(m_messages.texts().contains(
            "Default Store Code Not Found !\r\nPlease define the default store code."));
    }

    // The main window opens within the screen, its status bar in sight; closed smaller, it opens
    // again as it was left, cut to the screen.
    void opensWithinTheScreen() {
        ShellStore &store = newStore();
        QUORVEL_REQUIRE_SHELL_STORE(store);
        TfrmSystem &frame = newFrame();
        whenShown<TdlgLogOn>(typeAdmin);
        frame.showPlaced();
        QVERIFY(QTest::qWaitFor([&] { return frame.logOnValues().isLoggedOn(); }));
        const QRect room = frame.screen()->availableGeometry();
        QVERIFY(room.contains(frame.geometry()));
        QVERIFY(frame.statusBar()->isVisible());
        QVERIFY(room.contains(
            QRect(frame.statusBar()->mapToGlobal(QPoint(0, 0)), frame.statusBar()->size())));
        frame.showNormal();
        frame.setGeometry(room.right() - 300, room.top() + 40, 640, 480);
        frame.close();
        m_frame.reset();
        TfrmSystem &again = newFrame();
        whenShown<TdlgLogOn>(typeAdmin);
        again.showPlaced();
        QVERIFY(QTest::qWaitFor([&] { return again.logOnValues().isLoggedOn(); }));
        QCOMPARE(again.geometry().size(), QSize(640, 480));
        QVERIFY(room.contains(again.geometry()));
    }

    // The store-type window as the user reaches it: from the tree, with its menus in the menu
    // bar; a record inserted there is saved and its file stamped for the terminals.
    void storeTypeFromTheTreeIsSavedAndStamped() {
        ShellStore &store = newStore();
        QUORVEL_REQUIRE_SHELL_STORE(store);
        registerMasterWindows();
        TfrmSystem &frame = newFrame();
        QVERIFY2(frame.isReady(), qPrintable(frame.errorText()));
        QVERIFY(logOn(frame));

        QTreeWidget *tree = frame.menuTree();
        QTRY_COMPARE(tree->topLevelItemCount(), 1);
        tree->expandAll();
        const QList<QTreeWidgetItem *> found =
            tree->findItems(QStringLiteral("Store Type"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        pressEnterOn(tree, found.first());

        QMdiSubWindow *sub = frame.mdiArea()->activeSubWindow();
        QVERIFY(sub);
        auto *window = qobject_cast<TfrmFileMain *>(sub->widget());
        QVERIFY(window);
        QVERIFY(sub->isMaximized());
        QStringList menus;
        for (QAction *action : frame.menuBar()->actions())
            menus.append(action->text());
        QVERIFY2(menus.contains(QStringLiteral("&Navigator")), qPrintable(menus.join(',')));
        QCOMPARE(menus.last(), QStringLiteral("&Help"));

        QTest::mouseClick(window->navigator().button(FileNavigator::Command::Insert),
                          Qt::LeftButton);
        auto *code = qobject_cast<QLineEdit *>(window->mapper().widgetFor("M_CODE"));
        QVERIFY(code);
        QTest::keyClicks(code, QStringLiteral("HYP"));
        QTest::mouseClick(window->navigator().button(FileNavigator::Command::Post), Qt::LeftButton);
        QCOMPARE(window->table().state(), Table::State::Browse);

        QSqlQuery stamp(store.db());
        QVERIFY(stamp.exec("SELECT COUNT(*) FROM MAS_DATE_UPDATE WHERE M_FILE = 'STORET'"));
        QVERIFY(stamp.next());
        QCOMPARE(stamp.value(0).toInt(), 1);
    }

    // A test that fails with a window open takes the main window down with the window in it:
    // nothing of the main window may answer the window's going once its own has begun.
    void destroyedWithAWindowOpen() {
        ShellStore &store = newStore();
        QUORVEL_REQUIRE_SHELL_STORE(store);
        registerMasterWindows();
        TfrmSystem &frame = newFrame();
        QVERIFY(logOn(frame));
        frame.openWindowByNumber(3);
        QVERIFY(qobject_cast<TfrmFileMain *>(frame.mdiArea()->activeSubWindow()->widget()));
        m_frame.reset();
    }

    // Log-off, exit and the close box close the windows through their own close events; a
    // window kept open (its question answered Cancel) keeps the session as it was.
    void aWindowKeptOpenKeepsTheSession_data() {
        QTest::addColumn<QString>("command"); // the toolbar's, or empty for the close box
        QTest::newRow("log off") << "tlbLogOff";
        QTest::newRow("exit") << "tlbExit";
        QTest::newRow("close box") << "";
    }
    void aWindowKeptOpenKeepsTheSession() {
        QFETCH(QString, command);
        ShellStore &store = newStore();
        QUORVEL_REQUIRE_SHELL_STORE(store);
        TfrmSystem &frame = newFrame();
        QVERIFY(logOn(frame));
        WindowRegistry::instance().addWindow(3, [](FileWindowHost &) { return new KeptWindow; });
        frame.openWindowByNumber(3);
        QCOMPARE(frame.openChildWindowCount(), 1);
        int logOnDialogs = 0;
        whenShown<TdlgLogOn>([&](TdlgLogOn *dialog) {
            ++logOnDialogs;
            dialog->reject();
        });

        if (command.isEmpty()) {
            QVERIFY(!frame.close());
        } else {
            m_messages.answer(true);
            this->command(command.toLatin1())->trigger();
        }
        QCOMPARE(frame.openChildWindowCount(), 1);
        QVERIFY(frame.isVisible());
        QVERIFY(frame.logOnValues().isLoggedOn());
        QTest::qWait(100);
        QCOMPARE(logOnDialogs, 0);
    }

    // Without a notification area, "Hide" minimises the window with its contents hidden and
    // every command locked; the password given at log-on is the one way back, and no lock
    // outlives a log-off.
    void hiddenWithoutNotificationAreaLocksEveryCommand() {
        if (QSystemTrayIcon::isSystemTrayAvailable())
            QSKIP("This desktop has a notification area.");
        ShellStore &store = newStore();
        QUORVEL_REQUIRE_SHELL_STORE(store);
        TfrmSystem &frame = newFrame();
        QVERIFY(logOn(frame));
        auto *toolbar = frame.findChild<QToolBar *>(QStringLiteral("tlbMain"));
        QWidget *logOffButton = toolbar->widgetForAction(command("tlbLogOff"));
        QVERIFY(logOffButton);

        m_messages.answer(true);
        command("tlbHide")->trigger();
        QVERIFY(frame.centralWidget()->isHidden());
        QVERIFY(!frame.menuBar()->isEnabled());
        QVERIFY(!logOffButton->isEnabled());
        const int messageCount = int(m_messages.entries().size());
        QTest::mouseClick(logOffButton, Qt::LeftButton);
        QCOMPARE(m_messages.entries().size(), messageCount);

        whenShown<TdlgLogOnPassword>(typeAdmin);
        frame.showNormal();
        QTRY_VERIFY(!frame.centralWidget()->isHidden());
        QVERIFY(frame.menuBar()->isEnabled());
        QVERIFY(logOffButton->isEnabled());

        m_messages.answer(true);
        command("tlbHide")->trigger();
        QVERIFY(frame.centralWidget()->isHidden());
        m_messages.answer(true);
        whenShown<TdlgLogOn>(typeAdmin);
        command("tlbLogOff")->trigger();
        QVERIFY(frame.logOnValues().isLoggedOn());
        QVERIFY(!frame.centralWidget()->isHidden());
        QVERIFY(frame.menuBar()->isEnabled());
        QCOMPARE(frame.menuTree()->topLevelItemCount(), 1);
    }

    // Enter moves from box to box of "Change Password" and saves from the last, as the clerk
    // types the three passwords; an earlier box never saves a new password half typed.
    void changePasswordTakesEnterFromBoxToBox() {
        ShellStore &store = newStore();
        QUORVEL_REQUIRE_SHELL_STORE(store);
        TfrmSystem &frame = newFrame();
        QVERIFY(logOn(frame));
        const int messageCount = m_messages.entries().size();

        QList<int> focusedAfterEnter;
        bool keptOpen = true;
        whenShown<TdlgChangePassword>([&](TdlgChangePassword *dialog) {
            if (!QTest::qWaitForWindowActive(dialog))
                return;
            QList<QLineEdit *> boxes;
            for (QLineEdit *box : dialog->findChildren<QLineEdit *>()) {
                if (box->echoMode() == QLineEdit::Password)
                    boxes << box;
            }
            for (const QString &typed :
                 {QStringLiteral("admin"), QStringLiteral("river7"), QStringLiteral("river7")}) {
                QWidget *typedIn = QApplication::focusWidget();
                if (!typedIn)
                    break;
                QTest::keyClicks(typedIn, typed);
                QTest::keyClick(typedIn, Qt::Key_Return);
                focusedAfterEnter << int(boxes.indexOf(QApplication::focusWidget()));
            }
            keptOpen = dialog->isVisible();
        });
        m_messages.answer(true); // "Are You Sure To Change Password ?"
        command("tlbPassword")->trigger();

        QCOMPARE(focusedAfterEnter.mid(0, 2), (QList<int>{1, 2}));
        QVERIFY(!keptOpen);
        QCOMPARE(m_messages.texts().mid(messageCount),
                 (QStringList{QStringLiteral("Are You Sure To Change Password ?"),
                              QStringLiteral("New Password Updated !\r\nPlease use new password "
                                             "at next login.")}));
        QSqlQuery stored(store.db());
        QVERIFY(
            stored.exec(QStringLiteral("SELECT M_PASSWORD FROM MAS_USER WHERE M_CODE = 'ADMIN'")));
        QVERIFY(stored.next());
        QVERIFY(PasswordHash::verify(stored.value(0).toString(), QStringLiteral("RIVER7")));
    }

    // The new user must not work with rights read for somebody else: rights that cannot be
    // read refuse the log-on with the engine's own words.
    void logOnRefusedWhenTheRightsCannotBeRead_data() { TestStore::addDialectRows(); }
    void logOnRefusedWhenTheRightsCannotBeRead() {
        QFETCH(SqlDialect, dialect);
        ShellStore &store = newStore(dialect);
        QUORVEL_REQUIRE_SHELL_STORE(store);
        TfrmSystem &frame = newFrame();
        QVERIFY(QSqlQuery(store.db()).exec("DROP TABLE MAS_USERGROUPACCESS"));
        bool keptOpen = false;
        whenShown<TdlgLogOn>([&](TdlgLogOn *dialog) {
            typeAdmin(dialog);
            keptOpen = dialog->isVisible();
            dialog->reject();
        });
        QVERIFY(!frame.logOn());
        QVERIFY(keptOpen);
        QVERIFY(!frame.logOnValues().isLoggedOn());
        QCOMPARE(m_messages.entries().last().kind, ScriptedMessages::Kind::Error);
        QVERIFY2(m_messages.texts().last().contains("MAS_USERGROUPACCESS", Qt::CaseInsensitive),
                 qPrintable(m_messages.texts().last()));
    }

    // Every window of the tree that is built opens from its entry under its own caption and
    // closes again; an entry whose window is not built yet opens nothing.
    void everyRegisteredWindowOpensFromTheTree() {
        ShellStore &store = newStore();
        QUORVEL_REQUIRE_SHELL_STORE(store);
        registerMasterWindows();
        // The attribute-and-size entry is listed only where the chain keeps such items.
        IniFile setup(m_folder.filePath("Setup.ini"));
        setup.setValue("GENERAL", "ATTRIBUTE_SIZE", "T");
        QVERIFY(setup.save());
        TfrmSystem &frame = newFrame();
        QVERIFY(logOn(frame));
        QTreeWidget *tree = frame.menuTree();
        QTRY_COMPARE(tree->topLevelItemCount(), 1);
        tree->expandAll();
        auto *formOpened = frame.findChild<QComboBox *>(QStringLiteral("cboFormOpened"));

        int opened = 0;
        for (const WindowDescriptor &window : WindowCatalogue::windows()) {
            const bool built = bool(WindowRegistry::instance().window(window.number));
            const QList<QTreeWidgetItem *> found =
                tree->findItems(window.caption, Qt::MatchExactly | Qt::MatchRecursive);
            QVERIFY2(!found.isEmpty(), qPrintable(window.caption));
            pressEnterOn(tree, found.first());
            QCOMPARE(frame.openChildWindowCount(), built ? 1 : 0);
            if (!built)
                continue;
            ++opened;
            QCOMPARE(formOpened->currentText(), window.caption);
            QVERIFY(frame.closeAllChildWindows());
            QTRY_COMPARE(frame.openChildWindowCount(), 0);
        }
        QCOMPARE(opened, WindowRegistry::instance().windowNumbers().size());
    }
};

QTEST_MAIN(TestTfrmSystem)
#include "tst_tfrmsystem.moc"
