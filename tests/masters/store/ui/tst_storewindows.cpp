/*
 * Drives the store master windows through their widgets. Each test finds the factory for a window
 * number in StoreWindowFactories and creates a TfrmFileMain against a FakeFileWindowHost. It then
 * clicks navigator buttons, types into mapped fields, or checks the edit page's layout. The host
 * supplies the settings, the store folder and the rights, and records scripted messages and
 * printed listings for the tests to inspect.
 */
#include "data/DatabaseConnection.h"
#include "data/ui/EditPageFit.h"
#include "data/ui/FakeFileWindowHost.h"
#include "data/ui/FieldMapper.h"
#include "data/ui/TfrmFileMain.h"
#include "masters/store/ui/StoreWindowFactories.h"
#include "masters/store/ui/TdlgDocument.h"
#include "support/TestStore.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

// The store masters as the user meets them: opened from their window numbers, driven through
// the navigator and the edit page.
class TestStoreWindows : public QObject {
    Q_OBJECT

private:
    using Command = FileNavigator::Command;

    // Returns null when no factory has the number; the qobject_cast also yields null if the
    // factory creates some other kind of window. The caller owns the result.
    static TfrmFileMain *openWindow(int windowNumber, FakeFileWindowHost &host) {
        for (const FileWindowFactory &factory : StoreWindowFactories::factories()) {
            if (factory.windowNumber == windowNumber)
                return qobject_cast<TfrmFileMain *>(factory.create(host));
        }
        return nullptr;
    }

    // Clicks the command's navigator button the way a user would, so a disabled button ignores the
    // click.
    static void click(TfrmFileMain &window, Command command) {
        QTest::mouseClick(window.navigator().button(command), Qt::LeftButton);
    }

private slots:
    // Window 3 is the store-type master. The test inserts through the edit page, posts with
    // Ctrl+End, checks the MAS_DATE_UPDATE stamp, then copies, pastes, prints and closes.
    void storeTypeInsertedThroughTheWindowIsStamped() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        TfrmFileMain *window = openWindow(3, host);
        QVERIFY(window);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(window->caption(), QStringLiteral("Store Type"));
        QCOMPARE(window->pages().currentIndex(), 0);
        QVERIFY(!window->navigator().isCommandEnabled(Command::Paste));

        click(*window, Command::Insert);
        QCOMPARE(window->pages().tabText(window->pages().currentIndex()), QStringLiteral("Edit"));
        auto *code = qobject_cast<QLineEdit *>(window->mapper().widgetFor("M_CODE"));
        auto *description = qobject_cast<QLineEdit *>(window->mapper().widgetFor("M_DESC"));
        QVERIFY(code && description);
        // The spaces typed around the code are trimmed when the record is posted.
        QTest::keyClicks(code, " HYP ");
        QTest::keyClicks(description, "Hypermarket");
        QVERIFY(window->navigator().isCommandEnabled(Command::Post));
        // The menu's Ctrl+End posts even from a field that would take it for itself.
        description->setFocus();
        // Waits until focus has really moved before sending the key, because focus changes can be
        // applied after setFocus returns.
        QTRY_VERIFY(description->hasFocus());
        QTest::keyClick(description, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(window->table().state(), Table::State::Browse);
        QCOMPARE(window->table().text("M_CODE"), QStringLiteral("HYP"));
        QVERIFY(host.scripted.entries().isEmpty());

        QSqlQuery stamp(window->file().connection().database());
        QVERIFY(stamp.exec("SELECT M_UPDATE FROM MAS_DATE_UPDATE WHERE M_FILE = 'STORET'"));
        QVERIFY(stamp.next());
        // The stamp must lie within a minute of the current time either way, which allows for test
        // delays.
        QVERIFY(qAbs(stamp.value(0).toDateTime().secsTo(QDateTime::currentDateTime())) < 60);

        // Copy enables paste, and paste in this window adds nothing.
        click(*window, Command::Copy);
        QVERIFY(window->navigator().isCommandEnabled(Command::Paste));
        click(*window, Command::Paste);
        QCOMPARE(window->table().state(), Table::State::Browse);
        QCOMPARE(window->table().recordCount(), 1);

        click(*window, Command::Print);
        QCOMPARE(host.listings, QStringList{"Store Type"});
        // The QPointer clears itself when the window is deleted, which lets the test observe the
        // deferred delete that follows close.
        const QPointer<TfrmFileMain> closing(window);
        QVERIFY(window->close());
        // Runs the pending deferred deletes now, so the window is destroyed before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(closing.isNull()); // a closed window is gone; opening it again makes a new one
    }

    // Window 4 is the store master. With only the delete right, the file is read-only and every
    // changing command, including delete, is disabled.
    void withoutChangeRightTheWindowOnlyBrowses() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        host.rights = {MasterFile::kDeleteRight};
        // The unique_ptr owns the window, because this test never closes it.
        std::unique_ptr<TfrmFileMain> window(openWindow(4, host));
        QVERIFY(window);
        QVERIFY(window->file().isReadOnly());
        for (Command command : {Command::Insert, Command::Delete, Command::Edit, Command::Post})
            QVERIFY(!window->navigator().isCommandEnabled(command));
        auto *code = qobject_cast<QLineEdit *>(window->mapper().widgetFor("M_CODE"));
        QVERIFY(code && code->isReadOnly());
        // The document flags can be looked at but not confirmed.
        TdlgDocument flags(window->table(), host, window.get());
        QVERIFY(!flags.okButton()->isEnabled());
    }

    // Every edit page fits a maximised window at 1366x768 (see editPageMisfit).
    void editPagesFitTheScreen_data() {
        QTest::addColumn<int>("windowNumber");
        QTest::newRow("Region") << 2;
        QTest::newRow("Store Type") << 3;
        QTest::newRow("Store") << 4;
    }
    // editPageMisfit returns an empty text when the page fits; otherwise its text is shown with
    // the failure.
    void editPagesFitTheScreen() {
        QFETCH(int, windowNumber);
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        std::unique_ptr<TfrmFileMain> window(openWindow(windowNumber, host));
        QVERIFY(window);
        const QString misfit = editPageMisfit(*window);
        QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
    }
};

QTEST_MAIN(TestStoreWindows)
#include "tst_storewindows.moc"
