#include "core/IniFile.h"
#include "core/ScriptedMessages.h"
#include "data/table/Table.h"
#include "data/ui/FieldMapper.h"
#include "data/ui/FileNavigator.h"
#include "data/ui/TfrmFileMain.h"
#include "shell/LogOnCheck.h"
#include "shell/ShellStore.h"
#include "shell/WindowCatalogue.h"
#include "shell/ui/MasterWindows.h"
#include "shell/ui/TdlgLogOn.h"
#include "shell/ui/TfrmSystem.h"
#include "shell/ui/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

// The main window as a user meets it: it shows, asks for a log-on, and offers the tree.
class TestTfrmSystem : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Logs on as ADMIN through the dialog, typing as a user does.
    void logOn(TfrmSystem &frame) {
        bool typed = false;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<TdlgLogOn *>(QApplication::activeModalWidget());
            if (!dialog || typed)
                return;
            typed = true;
            auto *code = dialog->findChild<QLineEdit *>(QStringLiteral("edtCode"));
            auto *password = dialog->findChild<QLineEdit *>(QStringLiteral("edtPassword"));
            QTest::keyClicks(code, QStringLiteral("admin"));
            QTest::keyClick(code, Qt::Key_Return);
            QTest::keyClicks(password, QStringLiteral("admin"));
            QCOMPARE(code->text(), QStringLiteral("ADMIN"));
            QTest::keyClick(password, Qt::Key_Return);
        });
        driver.start(20);
        frame.show();
        QTRY_VERIFY(frame.logOnValues().isLoggedOn());
    }

    static void pressEnterOn(QTreeWidget *tree, QTreeWidgetItem *entry) {
        tree->setCurrentItem(entry);
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Return);
    }

    static ShellEnvironment environmentFor(ShellStore &store, const QTemporaryDir &folder) {
        ShellEnvironment environment;
        environment.programFolder = folder.path();
        environment.config = RunningConfig::read(IniFile(folder.filePath("Register.ini")),
                                                 IniFile(folder.filePath("Setup.ini")));
        environment.databaseSettings = store.store().settings();
        return environment;
    }

    void logsOnAsAdminAndSeesTheTree() {
        ShellStore store;
        QUORVEL_REQUIRE_SHELL_STORE(store);
        QTemporaryDir folder;
        ScriptedMessages messages;
        TfrmSystem frame(environmentFor(store, folder), messages);
        QVERIFY2(frame.isReady(), qPrintable(frame.errorText()));
        logOn(frame);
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
        frame.closeAllChildWindows();
        QTRY_COMPARE(formOpened->count(), 0);
        QCOMPARE(frame.openChildWindowCount(), 0);

        // Enter in the code box moved on to the password; it did not press OK with an empty one.
        QVERIFY(!messages.texts().contains(LogOnCheck::kInvalidUser));
        // No store of that code in a fresh store: said, and the program goes on.
        QVERIFY(messages.texts().contains(
            "Default Store Code Not Found !\r\nPlease define the default store code."));
    }
    // The store-type window as the user reaches it: from the tree, with its menus in the menu
    // bar; a record inserted there is saved and its file stamped for the terminals.
    void storeTypeFromTheTreeIsSavedAndStamped() {
        ShellStore store;
        QUORVEL_REQUIRE_SHELL_STORE(store);
        QTemporaryDir folder;
        ScriptedMessages messages;
        registerMasterWindows();
        TfrmSystem frame(environmentFor(store, folder), messages);
        QVERIFY2(frame.isReady(), qPrintable(frame.errorText()));
        logOn(frame);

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
        frame.closeAllChildWindows();
    }

    // Every window of the tree that is built opens from its entry under its own caption and
    // closes again; an entry whose window is not built yet opens nothing.
    void everyRegisteredWindowOpensFromTheTree() {
        ShellStore store;
        QUORVEL_REQUIRE_SHELL_STORE(store);
        QTemporaryDir folder;
        ScriptedMessages messages;
        registerMasterWindows();
        TfrmSystem frame(environmentFor(store, folder), messages);
        QVERIFY2(frame.isReady(), qPrintable(frame.errorText()));
        logOn(frame);
        QTreeWidget *tree = frame.menuTree();
        QTRY_COMPARE(tree->topLevelItemCount(), 1);
        tree->expandAll();
        auto *formOpened = frame.findChild<QComboBox *>(QStringLiteral("cboFormOpened"));

        int opened = 0;
        for (const WindowDescriptor &window : WindowCatalogue::windows()) {
            const bool built = bool(WindowRegistry::instance().window(window.number));
            const QList<QTreeWidgetItem *> found =
                tree->findItems(window.caption, Qt::MatchExactly | Qt::MatchRecursive);
            if (found.isEmpty()) {
                // Only the attribute-and-size entry is hidden: ATTRIBUTE_SIZE is not "T".
                QVERIFY2(!built && window.accessCode == QLatin1String("SIZEXX"),
                         qPrintable(window.caption));
                continue;
            }
            pressEnterOn(tree, found.first());
            QCOMPARE(frame.openChildWindowCount(), built ? 1 : 0);
            if (!built)
                continue;
            ++opened;
            QCOMPARE(formOpened->currentText(), window.caption);
            frame.closeAllChildWindows();
            QTRY_COMPARE(frame.openChildWindowCount(), 0);
        }
        QCOMPARE(opened, WindowRegistry::instance().windowNumbers().size());
    }
};

QTEST_MAIN(TestTfrmSystem)
#include "tst_tfrmsystem.moc"
