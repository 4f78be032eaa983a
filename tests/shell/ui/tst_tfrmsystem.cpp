#include "core/IniFile.h"
#include "core/ScriptedMessages.h"
#include "shell/LogOnCheck.h"
#include "shell/ShellStore.h"
#include "shell/ui/TdlgLogOn.h"
#include "shell/ui/TfrmSystem.h"
#include "shell/ui/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

// The main window as a user meets it: it shows, asks for a log-on, and offers the tree.
class TestTfrmSystem : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void logsOnAsAdminAndSeesTheTree() {
        ShellStore store;
        QUORVEL_REQUIRE_SHELL_STORE(store);
        QTemporaryDir folder;
        ShellEnvironment environment;
        environment.programFolder = folder.path();
        environment.config = RunningConfig::read(IniFile(folder.filePath("Register.ini")),
                                                 IniFile(folder.filePath("Setup.ini")));
        environment.databaseSettings = store.store().settings();
        ScriptedMessages messages;
        TfrmSystem frame(environment, messages);
        QVERIFY2(frame.isReady(), qPrintable(frame.errorText()));

        // Types into the log-on dialog as soon as it is up: lower case, turned upper by the boxes.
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
        WindowRegistry::instance().addWindow(3, [](TfrmSystem &) {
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
};

QTEST_MAIN(TestTfrmSystem)
#include "tst_tfrmsystem.moc"
