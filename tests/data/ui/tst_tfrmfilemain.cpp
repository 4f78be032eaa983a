/*
 * Tests TfrmFileMain, the maintenance window, on the MAS_STORETYPE code list: what closing asks
 * with an unsaved insert, how a required-field refusal names its field, when the grid follows the
 * current record, how the trimming search takes Enter, and a close while browsing. Each test opens
 * a fresh SQLite store and gives the window a FakeFileWindowHost; its scripted object is given the
 * answer to the next question and records the text of each message the window asks it to show.
 * Buttons are clicked through navigator(), and edit boxes are found through mapper().widgetFor().
 */
#include "data/DatabaseConnection.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/FakeFileWindowHost.h"
#include "data/ui/FieldMapper.h"
#include "data/ui/TdlgTrimmingSearch.h"
#include "data/ui/TfrmFileMain.h"
#include "support/ModalWindow.h"
#include "support/TestStore.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// The maintenance window every master is built on, over a plain code list.
class TestTfrmFileMain : public QObject {
    Q_OBJECT

private:
    using Command = FileNavigator::Command;
    using Answer = Messages::Answer;

    static MasterFileDefinition storeTypes() {
        MasterFileDefinition definition;
        definition.caption = QStringLiteral("Store Type");
        definition.tableName = QStringLiteral("MAS_STORETYPE");
        definition.connectionName = QStringLiteral("CoStoreTypeDB");
        definition.order = {QStringLiteral("M_CODE")};
        // The grid shows only the code, while the edit page has both the code and the description.
        definition.gridColumns = {
            {QStringLiteral("M_CODE"), QStringLiteral("Code"), 11, {}, false}};
        definition.editFields = {{QStringLiteral("M_CODE"), QStringLiteral("Code")},
                                 {QStringLiteral("M_DESC"), QStringLiteral("Description")}};
        definition.fileCode = QStringLiteral("STORET");
        return definition;
    }

private slots:
    // Closing while a record is inserted asks first, however the window is closed.
    void closingAnEditAsksToSaveIt_data() {
        QTest::addColumn<QString>("closeBy");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("closed");
        // storedRows is the count of rows expected in the database afterwards, 0 or 1.
        QTest::addColumn<int>("storedRows");
        QTest::newRow("Ctrl+X, Yes posts") << "shortcut" << Answer::Yes << "HYP" << true << 1;
        QTest::newRow("close button, No cancels") << "button" << Answer::No << "HYP" << true << 0;
        QTest::newRow("sub-window closed, Cancel stays")
            << "subwindow" << Answer::Cancel << "HYP" << false << 0;
        // An empty code makes the post fail, so answering Yes must leave the window open.
        QTest::newRow("Yes with a post refused stays")
            << "shortcut" << Answer::Yes << "" << false << 0;
    }
    void closingAnEditAsksToSaveIt() {
        QFETCH(QString, closeBy);
        QFETCH(Answer, answer);
        QFETCH(QString, code);
        QFETCH(bool, closed);
        QFETCH(int, storedRows);
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        QMdiArea area;
        auto *window = new TfrmFileMain(storeTypes(), host);
        QMdiSubWindow *subWindow = area.addSubWindow(window);
        // A close that goes through deletes the sub-window and the window in it, which the
        // QPointer below watches.
        subWindow->setAttribute(Qt::WA_DeleteOnClose);
        area.show();
        area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        // Becomes null once the window is deleted.
        const QPointer<TfrmFileMain> watched(window);

        QTest::mouseClick(window->navigator().button(Command::Insert), Qt::LeftButton);
        auto *codeBox = qobject_cast<QLineEdit *>(window->mapper().widgetFor("M_CODE"));
        auto *description = qobject_cast<QLineEdit *>(window->mapper().widgetFor("M_DESC"));
        QTest::keyClicks(codeBox, code);
        // The description is typed but the focus stays in it, so the close itself must take this
        // text in before a Yes posts it.
        QTest::keyClicks(description, QStringLiteral("Hypermarket")); // typed, still in the box
        description->setFocus();
        QTRY_VERIFY(description->hasFocus());

        // The answer is queued before the close that asks the question.
        host.scripted.answer(answer);
        if (closeBy == QLatin1String("shortcut"))
            QTest::keyClick(description, Qt::Key_X, Qt::ControlModifier);
        else if (closeBy == QLatin1String("button"))
            QTest::mouseClick(window->navigator().button(Command::Close), Qt::LeftButton);
        else
            subWindow->close();
        // deleteLater deletions happen only when DeferredDelete events are processed; forcing them
        // here makes watched reflect whether the window closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // value(0) gives an empty string if nothing was asked, so the compare fails instead of
        // reading past the list.
        QCOMPARE(host.scripted.texts().value(0), QStringLiteral("Save changes?"));
        QCOMPARE(watched.isNull(), closed);
        if (!closed) { // the record and what was typed are still there
            QVERIFY(window->table().isEditing());
            QCOMPARE(description->text(), QStringLiteral("Hypermarket"));
        }
        // A separate connection reads what was actually stored, apart from the window's own table.
        DatabaseConnection connection(QStringLiteral("CheckDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        QSqlQuery stored(connection.database());
        QVERIFY(stored.exec(QStringLiteral("SELECT M_DESC FROM MAS_STORETYPE")));
        // next() is true only when a row was stored.
        QCOMPARE(stored.next(), storedRows == 1);
        if (storedRows == 1)
            QCOMPARE(stored.value(0).toString(), QStringLiteral("Hypermarket"));
    }

    // A required field left empty is named as the clerk reads it beside its box.
    void requiredFieldRefusalNamesItsCaption() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        TfrmFileMain window(storeTypes(), host);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.navigator().button(Command::Insert), Qt::LeftButton);
        QTest::keyClicks(window.mapper().widgetFor("M_DESC"), QStringLiteral("Hypermarket"));
        QTest::mouseClick(window.navigator().button(Command::Post), Qt::LeftButton);
        // The message uses the caption 'Code' from editFields, not the field name M_CODE.
        QCOMPARE(host.scripted.texts(), QStringList{"Field 'Code' must have a value."});
        // Drops the insert that was refused.
        window.table().cancel();
    }

    // While the edit page is up the grid does not look for the record's row; it finds it once the
    // browse page shows again.
    void gridFindsTheRecordWhenItShowsAgain() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        TfrmFileMain window(storeTypes(), host);
        QSqlQuery rows(window.table().database());
        QVERIFY(rows.exec(QStringLiteral("INSERT INTO MAS_STORETYPE (M_CODE, M_DESC) VALUES ('A', "
                                         "'a'), ('B', 'b'), ('C', 'c')")));
        // The rows are inserted behind the table's back, so it is refreshed to see A, B and C.
        QVERIFY(window.table().refresh());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.browseGrid().currentIndex().row(), 0);
        window.showEditPage();
        QVERIFY(window.table().last());
        // last() moves the table to C, but the grid stays on row 0 while the edit page shows.
        QCOMPARE(window.browseGrid().currentIndex().row(), 0);
        window.showBrowsePage();
        QCOMPARE(window.browseGrid().currentIndex().row(), 2);
    }

    // Enter says "done" in the trimming search: typed until one row is left, or on a row
    // chosen in the list, Enter presses OK and the window moves to that row.
    void trimmingSearchTakesEnterAsOk_data() {
        QTest::addColumn<QString>("typed");
        // One Down from the first row reaches HYPER and two reach SUPER, so the test expects the
        // list to start on EXPRES.
        QTest::addColumn<int>("downs"); // Down keys pressed in the list
        QTest::addColumn<QString>("found");
        // Typing "S" is expected to leave only SUPER listed.
        QTest::newRow("typed until one row is left") << "S" << 0 << "SUPER";
        QTest::newRow("a row chosen in the list") << "" << 1 << "HYPER";
        QTest::newRow("the last row chosen in the list") << "" << 2 << "SUPER";
    }
    void trimmingSearchTakesEnterAsOk() {
        QFETCH(QString, typed);
        QFETCH(int, downs);
        QFETCH(QString, found);
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        MasterFileDefinition definition = storeTypes();
        definition.lookupColumns = {{QStringLiteral("M_CODE"), QStringLiteral("Code")},
                                    {QStringLiteral("M_DESC"), QStringLiteral("Description")}};
        TfrmFileMain window(definition, host);
        QSqlQuery rows(window.table().database());
        QVERIFY(rows.exec(QStringLiteral(
            "INSERT INTO MAS_STORETYPE (M_CODE, M_DESC) VALUES ('EXPRES', 'Express Store'), "
            "('HYPER', 'Hypermarket'), ('SUPER', 'Supermarket')")));
        QVERIFY(window.table().refresh());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.table().text("M_CODE"), QStringLiteral("EXPRES"));

        QStringList listed;
        bool keptOpen = true;
        // Registered before the Search click that opens the dialog, so it runs on the dialog while
        // it is shown.
        whenShown<TdlgTrimmingSearch>([&](TdlgTrimmingSearch *dialog) {
            auto *text = dialog->findChild<QLineEdit *>();
            QTest::keyClicks(text, typed);
            auto *list = dialog->findChild<QTableView *>();
            for (int row = 0; row < list->model()->rowCount(); ++row)
                listed << list->model()->index(row, 0).data().toString();
            // Enter goes to the list when a row was chosen with Down, otherwise to the text box.
            QWidget *typedIn = downs > 0 ? static_cast<QWidget *>(list) : text;
            typedIn->setFocus();
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(typedIn, Qt::Key_Return);
            // False when Enter closed the dialog.
            keptOpen = dialog->isVisible();
        });
        QTest::mouseClick(window.navigator().button(Command::Search), Qt::LeftButton);

        const QStringList all{"EXPRES", "HYPER", "SUPER"};
        // With nothing typed, all three codes stay listed.
        QCOMPARE(listed, typed.isEmpty() ? all : QStringList{found});
        QVERIFY(!keptOpen);
        QCOMPARE(window.table().text("M_CODE"), found);
    }

    void closingWhileBrowsingAsksNothing() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        auto *window = new TfrmFileMain(storeTypes(), host);
        const QPointer<TfrmFileMain> watched(window);
        // In browse close() returns true without asking; the test then expects the window to be
        // deleted once deferred deletes run.
        QVERIFY(window->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(watched.isNull());
        // No question or message was passed to the host.
        QVERIFY(host.scripted.entries().isEmpty());
    }
};

QTEST_MAIN(TestTfrmFileMain)
#include "tst_tfrmfilemain.moc"
