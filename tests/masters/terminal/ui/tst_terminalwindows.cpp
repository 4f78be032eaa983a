/*
 * Exercises the terminal windows through WindowWalk and the terminal window factories: number 6
 * for terminal classes and number 7 for terminals. The terminal window's main table holds the
 * stores. Terminals of the current store are listed and changed through a separate browse panel
 * with its own navigator. The tests cover posting, stamps and printed listings, and edits typed
 * while a second connection changes the data, with LiveRefresh holding its changes back. They also
 * check that the terminal search stays within the store shown, that edit pages fit the screen, and
 * how the locker dialog depends on the change right.
 */
#include "data/SqlRunner.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/DetailPanel.h"
#include "data/ui/GridModel.h"
#include "data/ui/LiveRefresh.h"
#include "masters/pos/ui/WindowWalk.h"
#include "masters/terminal/ui/TdlgLockerSetup.h"
#include "masters/terminal/ui/TerminalWindowFactories.h"
#include "masters/terminal/ui/TfrmTerminal.h"
#include "support/TestStore.h"

#include "data/ui/TdlgTrimmingSearch.h"
#include "support/ModalWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

// Terminal classes and terminals as the user meets them.
class TestTerminalWindows : public QObject {
    Q_OBJECT

private:
    using Command = FileNavigator::Command;

private slots:
    // A terminal class is inserted and posted through the window, stamped under "TERMCL", and then
    // appears in the printed class listing.
    void terminalClassInsertPostStampAndPrint() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        // PrintingHost collects printed output as text, so the listing can be searched for the
        // posted description.
        PrintingHost host(store.settings(), store.folder());
        std::unique_ptr<TfrmFileMain> window(
            WindowWalk::open(TerminalWindowFactories::factories(), 6, host));
        QVERIFY(window);
        window->show();
        WindowWalk::click(*window, Command::Insert);
        QVERIFY(window->table().setValue("M_CODE", "FRONT"));
        QVERIFY(window->table().setValue("M_DESC", "Front counter"));
        WindowWalk::click(*window, Command::Post);
        // Any question or message during the post fails the test.
        QVERIFY(host.scripted.entries().isEmpty());
        QVERIFY(WindowWalk::stamp(*window, "TERMCL").isValid());
        WindowWalk::click(*window, Command::Print);
        QVERIFY(host.printedText.contains("Terminal Class Listing"));
        QVERIFY(host.printedText.contains("Front counter"));
    }

    // A terminal is added from the terminal navigator under the store shown, typed on the Edit
    // page, stamped and listed under its store.
    void terminalInsertPostStampAndPrint() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        {
            DatabaseConnection setUp(QStringLiteral("setUp"), DatabaseAlias::QuorApp,
                                     store.settings());
            QSqlQuery query(setUp.database());
            // Seeded in its own scope so the seeding connection closes before the window opens on
            // the same store.
            QVERIFY(query.exec("INSERT INTO MAS_STORE (M_CODE, M_DESC, M_DEFAULTPRICE) VALUES "
                               "('S1', 'Harbour Road', 'P')"));
        }
        PrintingHost host(store.settings(), store.folder());
        std::unique_ptr<TfrmFileMain> window(
            WindowWalk::open(TerminalWindowFactories::factories(), 7, host));
        auto *terminal = qobject_cast<TfrmTerminal *>(window.get());
        QVERIFY(terminal);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Insert and Search are disabled on the window's own navigator, which browses stores.
        QVERIFY(!window->navigator().isCommandEnabled(Command::Insert));
        QVERIFY(!window->navigator().isCommandEnabled(Command::Search));
        // The window's own navigator only moves between stores.
        WindowWalk::click(*window, Command::Print);
        QCOMPARE(host.scripted.texts(), QStringList{"Print Report Not Available !"});
        QVERIFY(host.listings.isEmpty());
        // Cleared so that the check after the post sees only what the post produced.
        host.scripted.clear();
        QTest::mouseClick(terminal->browseTerminals().navigator().button(Command::Insert),
                          Qt::LeftButton);
        // Insert from the terminals panel switches the window to its second page, where the code
        // field gets focus.
        QCOMPARE(window->pages().currentIndex(), 1);
        auto *code = window->findChild<QLineEdit *>(QStringLiteral("code"));
        QVERIFY(code && code->hasFocus());
        QTest::keyClicks(code, "POS1");
        Table &terminals = terminal->terminals().table();
        // The description is set on the table directly; only the code is typed.
        terminals.setValue("M_DESC", "Till one");
        QTest::mouseClick(terminal->browseTerminals().navigator().button(Command::Post),
                          Qt::LeftButton);
        QVERIFY2(host.scripted.entries().isEmpty(), qPrintable(host.scripted.texts().join('|')));
        // The store comes from the store shown, S1, not from anything typed.
        QCOMPARE(terminals.text("M_STORE"), QStringLiteral("S1"));
        QCOMPARE(terminals.text("M_CODE"), QStringLiteral("POS1"));
        QVERIFY(WindowWalk::stamp(*window, "TERMIN").isValid());

        QTest::mouseClick(terminal->browseTerminals().navigator().button(Command::Print),
                          Qt::LeftButton);
        // The terminal listing carries the store's description as well as the terminal's.
        for (const char *printed : {"Terminal Listing", "Harbour Road", "Till one"})
            QVERIFY2(host.printedText.contains(printed), qPrintable(host.printedText));
    }

    // The first terminal of a store, typed while another workstation changes the stores and their
    // terminals, stays as typed until the clerk posts it: it goes in, or, when its store was
    // deleted meanwhile, the post says so and the typing stays. A terminal another workstation
    // adds to the store shown then appears in the panel.
    void firstTerminalOutlivesOthersChanges_data() {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<QString>("otherChange");
        QTest::addColumn<bool>("storeGone");
        // Each of the three outside changes is run against both dialects, giving six rows.
        for (const auto &[dialect, engine] : {std::pair{SqlDialect::Sqlite, "sqlite"},
                                              std::pair{SqlDialect::Postgres, "postgres"}}) {
            // Changes store S1 while the clerk is on S9, so the store shown isn't touched.
            QTest::addRow("%s, another store renamed", engine)
                << dialect
                << QStringLiteral("UPDATE MAS_STORE SET M_DESC = 'Harbour Rd' WHERE "
                                  "M_CODE = 'S1'")
                << false;
            // Adds a terminal to S1, not to the store whose terminal is being typed.
            QTest::addRow("%s, a terminal added elsewhere", engine)
                << dialect
                << QStringLiteral("INSERT INTO MAS_WORKSTATION (M_STORE, M_CODE, "
                                  "M_WSTYPE) VALUES ('S1', 'A2', 'C')")
                << false;
            // Deletes S9, the very store the new terminal is being typed under; only this row
            // expects the post to fail.
            QTest::addRow("%s, its store deleted", engine)
                << dialect << QStringLiteral("DELETE FROM MAS_STORE WHERE M_CODE = 'S9'") << true;
        }
    }
    void firstTerminalOutlivesOthersChanges() {
        QFETCH(SqlDialect, dialect);
        QFETCH(QString, otherChange);
        QFETCH(bool, storeGone);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        // A second connection stands in for another workstation. Fixture rows and outside changes
        // all go through it, and the stored result is read back through it.
        DatabaseConnection other(QStringLiteral("CoOtherWorkstation"), DatabaseAlias::QuorApp,
                                 store.settings());
        SqlRunner otherSql(other.database());
        QVERIFY(otherSql.run("INSERT INTO MAS_STORE (M_CODE, M_DESC, M_DEFAULTPRICE) VALUES "
                             "('S1', 'Harbour Road', 'P'), ('S9', 'Quay Side', 'P')"));
        QVERIFY(otherSql.run("INSERT INTO MAS_WORKSTATION (M_STORE, M_CODE, M_WSTYPE) VALUES "
                             "('S1', 'A1', 'C')"));
        FakeFileWindowHost host(store.settings(), store.folder());
        std::unique_ptr<TfrmFileMain> window(
            WindowWalk::open(TerminalWindowFactories::factories(), 7, host));
        auto *terminal = qobject_cast<TfrmTerminal *>(window.get());
        QVERIFY(terminal);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Moves from S1 to S9, whose terminal list starts empty.
        WindowWalk::click(*window, Command::Next);
        QCOMPARE(window->table().text("M_CODE"), QStringLiteral("S9"));
        Table &terminals = terminal->terminals().table();
        QVERIFY(terminals.isEmpty());
        QTest::mouseClick(terminal->browseTerminals().navigator().button(Command::Insert),
                          Qt::LeftButton);
        auto *code = window->findChild<QLineEdit *>(QStringLiteral("code"));
        QVERIFY(code && code->hasFocus());
        QTest::keyClicks(code, "T97");
        // Tab leaves the code for the next field, which must be the description bound to M_DESC.
        QTest::keyClick(code, Qt::Key_Tab);
        auto *description = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(description);
        QCOMPARE(description->property("field").toString(), QStringLiteral("M_DESC"));
        QTest::keyClicks(description, "desc97");

        QVERIFY(otherSql.run(otherChange));
        auto *live = window->findChild<LiveRefresh *>();
        // Waits up to 15 seconds for the live refresh to notice the outside change and hold it
        // back while the insert is open. The checks that follow show the typing, the state and the
        // store shown were all kept.
        QTRY_VERIFY_WITH_TIMEOUT(live->isHoldingChanges(), 15000);
        QCOMPARE(terminals.state(), Table::State::Insert);
        QCOMPARE(code->text(), QStringLiteral("T97"));
        QCOMPARE(description->text(), QStringLiteral("desc97"));
        QCOMPARE(window->table().text("M_CODE"), QStringLiteral("S9"));

        QTest::mouseClick(terminal->browseTerminals().navigator().button(Command::Post),
                          Qt::LeftButton);
        const QStringList told = host.scripted.texts();
        // Read through the other connection, so the result reflects what was committed, not the
        // window's view.
        const SqlRow stored =
            otherSql.firstRow("SELECT M_STORE, M_DESC FROM MAS_WORKSTATION WHERE M_CODE = 'T97'");
        if (storeGone) {
            // With S9 deleted, the post reports the change by another user, the insert stays open
            // with its code, and no row exists. The ok flag shows the query ran and found nothing.
            QCOMPARE(told, QStringList{"Record changed or deleted by another user."});
            QCOMPARE(terminals.state(), Table::State::Insert);
            QCOMPARE(code->text(), QStringLiteral("T97"));
            QVERIFY(stored.ok && !stored.found);
            return;
        }
        QVERIFY2(told.isEmpty(), qPrintable(told.join('|')));
        QVERIFY(stored.found);
        // Stored under S9 with the typed description.
        QCOMPARE(stored.value(0).toString(), QStringLiteral("S9"));
        QCOMPARE(stored.value(1).toString(), QStringLiteral("desc97"));

        // After the post, a terminal added elsewhere to S9 must reach the panel without any action
        // by the clerk.
        QVERIFY(otherSql.run("INSERT INTO MAS_WORKSTATION (M_STORE, M_CODE, M_WSTYPE) VALUES "
                             "('S9', 'T98', 'C')"));
        const GridModel &shown = terminal->browseTerminals().grid().gridModel();
        // Polls for up to 15 seconds until the panel lists both T97 and T98. The second row's
        // first column is then compared after trimming.
        QTRY_COMPARE_WITH_TIMEOUT(shown.rowCount(), 2, 15000);
        QCOMPARE(shown.data(shown.index(1, 0)).toString().trimmed(), QStringLiteral("T98"));
        QCOMPARE(window->table().text("M_CODE"), QStringLiteral("S9"));
    }

    // The terminal search offers the terminals of the store shown, and moves to the one chosen.
    void terminalSearchKeepsToTheStore() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        {
            DatabaseConnection setUp(QStringLiteral("setUp"), DatabaseAlias::QuorApp,
                                     store.settings());
            QSqlQuery query(setUp.database());
            // S1 has one terminal and S2 has two, so the count offered shows which store the
            // search used.
            QVERIFY(query.exec("INSERT INTO MAS_STORE (M_CODE, M_DEFAULTPRICE) VALUES ('S1', 'P'), "
                               "('S2', 'P')"));
            QVERIFY(query.exec("INSERT INTO MAS_WORKSTATION (M_STORE, M_CODE, M_WSTYPE) VALUES "
                               "('S1', 'A1', 'C'), ('S2', 'B1', 'C'), ('S2', 'B2', 'C')"));
        }
        FakeFileWindowHost host(store.settings(), store.folder());
        std::unique_ptr<TfrmFileMain> window(
            WindowWalk::open(TerminalWindowFactories::factories(), 7, host));
        auto *terminal = qobject_cast<TfrmTerminal *>(window.get());
        QVERIFY(terminal);
        window->show();
        // Moves to S2 before searching.
        QVERIFY(window->table().next());
        int offered = -1;
        // Registers a handler for the modal search dialog before the click that opens it. The
        // handler records how many rows are offered, selects the last one and accepts.
        whenShown<TdlgTrimmingSearch>([&offered](TdlgTrimmingSearch *dialog) {
            auto *list = dialog->findChild<QTableView *>();
            offered = list->model()->rowCount();
            // With two rows offered, the handler selects row index 1, which the search then makes
            // current as B2.
            list->setCurrentIndex(list->model()->index(offered - 1, 0));
            dialog->accept();
        });
        QTest::mouseClick(terminal->browseTerminals().navigator().button(Command::Search),
                          Qt::LeftButton);
        QCOMPARE(offered, 2);
        QCOMPARE(terminal->terminals().table().text("M_CODE"), QStringLiteral("B2"));
    }

    void editPagesFitTheScreen_data() {
        QTest::addColumn<int>("windowNumber");
        QTest::newRow("Terminal Class") << 6;
        QTest::newRow("Terminal") << 7;
    }
    void editPagesFitTheScreen() {
        QFETCH(int, windowNumber);
        // Each row checks one window number, 6 or 7, against the screen fit.
        WindowWalk::checkEditPageFits(TerminalWindowFactories::factories(), windowNumber);
    }

    // The lockers are the terminals' shared data: without the right to change master files the
    // dialog only shows them; with it, "Quit" saves a locker still being typed.
    void lockerDialogNeedsTheChangeRight_data() {
        QTest::addColumn<bool>("mayChange");
        QTest::newRow("with CHGMAS") << true;
        QTest::newRow("without") << false;
    }
    void lockerDialogNeedsTheChangeRight() {
        QFETCH(bool, mayChange);
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        // The locker dialog files new lockers under this default store, as the final check
        // confirms.
        host.config.store.defaultStore = QStringLiteral("S1");
        if (!mayChange)
            host.rights.remove(MasterFile::kChangeRight);
        TdlgLockerSetup dialog(host);
        dialog.show();
        QCOMPARE(dialog.lockers().isReadOnly(), !mayChange);
        QCOMPARE(dialog.panel().navigator().isCommandEnabled(Command::Insert), mayChange);
        // Without the right, only the read-only state and the disabled Insert are checked.
        if (!mayChange)
            return;
        QTest::mouseClick(dialog.panel().navigator().button(Command::Insert), Qt::LeftButton);
        auto *locker = dialog.findChild<QLineEdit *>(QStringLiteral("locker"));
        QVERIFY(locker);
        QTest::keyClicks(locker, "L1");
        // Takes the dialog's first push button and requires it to be "Quit".
        auto *quit = dialog.findChild<QPushButton *>();
        QVERIFY(quit && quit->text() == QStringLiteral("Quit"));
        // Quitting with L1 still being inserted saves it rather than discarding it. The dialog
        // closes, and the lockers table holds one record under S1.
        QTest::mouseClick(quit, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.lockers().table().recordCount(), 1);
        QCOMPARE(dialog.lockers().table().text("M_STORE"), QStringLiteral("S1"));
    }
};

QTEST_MAIN(TestTerminalWindows)
#include "tst_terminalwindows.moc"
