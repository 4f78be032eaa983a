/*
 * Runs ProgramLaunch on a folder through the first-run dialog and the log-on, with whenShown
 * drivers answering each modal dialog from inside its loop. An empty folder gets a store once the
 * first-run dialog is filled, then logs on. Cancel makes nothing and exits with 0, and a broken
 * alias exits with 1 without the offer. The first-run dialog's connection test shows the server's
 * answer. The drivers are parented to m_drivers, which cleanup replaces, so a driver whose dialog
 * never came cannot act in a later test.
 */
#include "core/ScriptedMessages.h"
#include "shell/ui/ProgramLaunch.h"
#include "shell/ui/TdlgFirstRun.h"
#include "shell/ui/TdlgLogOn.h"
#include "shell/ui/TfrmSystem.h"
#include "support/ModalWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// A new user starts the program on a folder that holds no store: the program offers to make
// one, makes it, and goes on to the log-on.
class TestProgramLaunch : public QObject {
    Q_OBJECT

private:
    // Parent of each test's dialog drivers; deleting it ends their watch.
    std::unique_ptr<QObject> m_drivers = std::make_unique<QObject>();

    static void typeInto(QDialog *dialog, const char *name, const QString &text) {
        auto *box = dialog->findChild<QLineEdit *>(QString::fromLatin1(name));
        // Selecting first makes the typed text replace what the box held, so the second typing
        // into edtAdminAgain does not add to the first.
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    static void click(QDialog *dialog, const char *name) {
        auto *widget = dialog->findChild<QAbstractButton *>(QString::fromLatin1(name));
        // Near the left edge: a radio button takes clicks on its mark and text only.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, widget->height() / 2));
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { m_drivers = std::make_unique<QObject>(); }

    void emptyFolderMakesADemoStoreAndLogsOn() {
        QTemporaryDir root;
        // A subfolder that does not exist yet, so the launch finds no store and offers to make
        // one.
        const QString folder = root.filePath("program");
        ScriptedMessages messages;
        QStringList refusals;
        whenShown<TdlgFirstRun>(
            [&](TdlgFirstRun *dialog) {
                // rbtDemo picks a demo store, and spnItems is set to 20 by selecting its text and
                // typing over it.
                click(dialog, "rbtDemo");
                auto *items = dialog->findChild<QSpinBox *>(QStringLiteral("spnItems"));
                items->selectAll();
                QTest::keyClicks(items, QStringLiteral("20"));
                // Two passwords that differ are refused before anything is made.
                typeInto(dialog, "edtAdminPassword", QStringLiteral("blue7"));
                typeInto(dialog, "edtAdminAgain", QStringLiteral("blue8"));
                click(dialog, "bbtnCreate");
                // Only the messages raised so far: the refusal of the differing passwords.
                refusals = messages.texts();
                if (QFileInfo::exists(folder))
                    refusals.append(QStringLiteral("folder made too early"));
                // Corrected to match, so the second Create goes through.
                typeInto(dialog, "edtAdminAgain", QStringLiteral("blue7"));
                click(dialog, "bbtnCreate");
            },
            m_drivers.get());
        bool loggedOnShown = false;
        whenShown<TdlgLogOn>(
            [&](TdlgLogOn *dialog) {
                loggedOnShown = true;
                auto *code = dialog->findChild<QLineEdit *>(QStringLiteral("edtCode"));
                auto *password = dialog->findChild<QLineEdit *>(QStringLiteral("edtPassword"));
                QTest::keyClicks(code, QStringLiteral("admin"));
                QTest::keyClick(code, Qt::Key_Return);
                // blue7 is the ADMIN password chosen in the first-run dialog.
                QTest::keyClicks(password, QStringLiteral("blue7"));
                QTest::keyClick(password, Qt::Key_Return);
            },
            m_drivers.get());

        ProgramLaunch launch(folder, messages);
        int exitCode = -1;
        // The first-run dialog runs inside start, so refusals is filled by the time start returns.
        const bool started = launch.start(&exitCode);
        QCOMPARE(refusals,
                 QStringList{QStringLiteral("The two ADMIN passwords differ: type them again.")});
        QVERIFY2(started, qPrintable(messages.texts().join('\n')));
        // The store counts as made once Aliases.ini exists in the folder.
        QVERIFY(QFileInfo::exists(QDir(folder).filePath("Aliases.ini")));
        // Allows up to 30 s for the log-on. The code was typed as "admin" and is expected back as
        // "ADMIN".
        QTRY_VERIFY_WITH_TIMEOUT(launch.frame()->logOnValues().isLoggedOn(), 30000);
        QVERIFY(loggedOnShown);
        QCOMPARE(launch.frame()->logOnValues().userCode, QStringLiteral("ADMIN"));
    }

    // Cancel leaves the folder as it was: nothing made.
    void cancelMakesNothing() {
        QTemporaryDir root;
        const QString folder = root.filePath("program");
        ScriptedMessages messages;
        // The driver rejects the first-run dialog at once.
        whenShown<TdlgFirstRun>([](TdlgFirstRun *dialog) { dialog->reject(); }, m_drivers.get());
        ProgramLaunch launch(folder, messages);
        int exitCode = -1;
        QVERIFY(!launch.start(&exitCode));
        // Cancel ends with exit code 0, against 1 for the broken alias below.
        QCOMPARE(exitCode, 0);
        QVERIFY(!QFileInfo::exists(folder));
    }

    // A folder that holds a store whose alias is broken ends as before: no offer to make one.
    void brokenAliasStillEnds() {
        // A folder that exists and holds an Aliases.ini, unlike the fresh subfolder the other
        // tests use.
        QTemporaryDir folder;
        QFile aliases(folder.filePath("Aliases.ini"));
        QVERIFY(aliases.open(QIODevice::WriteOnly));
        // A QuorSys alias on SQLite that names a database file that does not exist.
        aliases.write("[QuorSys]\nDRIVER=SQLITE\nSERVER NAME=" +
                      QFile::encodeName(folder.filePath("Data/Missing.db")) + "\n");
        aliases.close();
        ScriptedMessages messages;
        bool offered = false;
        whenShown<TdlgFirstRun>([&](TdlgFirstRun *) { offered = true; }, m_drivers.get());
        ProgramLaunch launch(folder.path(), messages);
        int exitCode = -1;
        QVERIFY(!launch.start(&exitCode));
        QCOMPARE(exitCode, 1);
        QVERIFY(!offered);
        // The failure reaches the user through messages, not in silence.
        QVERIFY(!messages.texts().isEmpty());
    }

    // The server's own refusal is shown beside "Test connection".
    void testConnectionShowsTheServersAnswer() {
        QTemporaryDir root;
        ScriptedMessages messages;
        // Built directly, without a launch, on a folder that does not exist.
        TdlgFirstRun dialog(root.filePath("program"), messages);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        click(&dialog, "rbtServer");
        QVERIFY(dialog.findChild<QRadioButton *>(QStringLiteral("rbtServer"))->isChecked());
        QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("edtHost"))->isEnabled());
        // The host is a socket path that does not exist, so the connection must fail and its
        // answer name that path.
        typeInto(&dialog, "edtHost", QStringLiteral("/nonexistent-quorvel-socket"));
        click(&dialog, "bbtnTestConnection");
        const QString answer =
            dialog.findChild<QLabel *>(QStringLiteral("lblServerAnswer"))->text();
        // The answer text goes into the failure output when the path is missing from it.
        QVERIFY2(answer.contains(QStringLiteral("nonexistent-quorvel-socket")), qPrintable(answer));
    }
};

QTEST_MAIN(TestProgramLaunch)
#include "tst_programlaunch.moc"
