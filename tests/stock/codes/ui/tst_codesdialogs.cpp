/*
 * Drives the stock window's code dialogs (multiple barcodes, shelves, serial-number entry, opening
 * balance and cost/price history) through their widgets with clicks and keys. Most tests start a
 * Session, which adds item A1 at cost 2 and makes A1-A1 current. Each then builds a dialog over
 * the module's connection and tables. Questions and messages go through s.host->scripted: answer()
 * queues a reply and texts() returns what was shown. Printing is checked through host->listings
 * and host->lastListing, and one test checks the history dialog against a 1366x768 screen.
 */
#include "stock/StockToolSession.h"

#include "data/report/ListingDocument.h"
#include "data/report/TableListingMaster.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/EditPageFit.h"
#include "data/ui/HostEnvironment.h"
#include "stock/codes/CostPriceHistory.h"
#include "stock/codes/OpeningBalance.h"
#include "stock/codes/SerialNumbers.h"
#include "stock/codes/ui/CodesStockTools.h"
#include "stock/codes/ui/TdlgOpenBalance.h"
#include "stock/codes/ui/TdlgOpenSN.h"
#include "stock/codes/ui/TdlgShelfMain.h"
#include "stock/codes/ui/TdlgStockBarcode.h"
#include "stock/codes/ui/TdlgStockChange.h"
#include "stock/ui/StockTools.h"
#include "support/PdfText.h"
#include "support/ScreenMain.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace {

using Command = FileNavigator::Command;

// A session over the item A1, current in the stock module.
struct Session : StockToolSession {
    // Returns early when the base session cannot start, so addItem never runs without a store. The
    // result is whether A1-A1 could be made the current item.
    bool start() {
        if (!StockToolSession::start())
            return false;
        fixture.addItem("A1", "NM", 2);
        return fixture.locateItem("A1-A1");
    }
};

} // namespace

// The dialogs of the stock window over the current item's codes, driven as a user would.
class TestCodesDialogs : public QObject {
    Q_OBJECT

private slots:
    void everyToolIsRegistered() {
        // Registration must come before find; each of the four tools must then be found.
        CodesStockTools::registerAll();
        for (StockTool tool : {StockTool::MultipleBarcode, StockTool::ShelfMaintenance,
                               StockTool::OpeningBalance, StockTool::CostPriceHistory})
            QVERIFY(StockTools::find(tool));
    }

    void barcodesAreAddedFromTheNavigator() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        TdlgStockBarcode dialog(s.fixture.module->connection(), s.fixture.module->items(),
                                masterFileEnvironment(*s.host));
        dialog.show();
        // The title ends with a space and is compared exactly.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Stock->Multiple Barcode "));
        // A row left empty is dropped, not stored without a barcode.
        QTest::mouseClick(dialog.panel().navigator().button(Command::Insert), Qt::LeftButton);
        // After posting the empty row the table is back in Browse state, with no barcode row and
        // no message.
        QTest::mouseClick(dialog.panel().navigator().button(Command::Post), Qt::LeftButton);
        QCOMPARE(dialog.barcodes().state(), Table::State::Browse);
        QCOMPARE(s.fixture.count("MAS_STOCK_BARCODE"), 0);
        QCOMPARE(s.host->scripted.texts(), QStringList());
        // Session::run issues the navigator command on the dialog's panel, unlike the direct
        // button clicks above.
        Session::run(dialog.panel(), Command::Insert);
        QVERIFY(dialog.barcodes().setValue("M_BARCODE", "5000001"));
        Session::run(dialog.panel(), Command::Post);
        QCOMPARE(
            s.fixture.count("MAS_STOCK_BARCODE", "M_PLULINKID = 'A1-A1' AND M_BARCODE = '5000001'"),
            1);
        // The reply is queued before Delete, so the "Delete record?" question is answered yes and
        // is the only text shown.
        s.host->scripted.answer(true);
        Session::run(dialog.panel(), Command::Delete);
        QCOMPARE(s.fixture.count("MAS_STOCK_BARCODE"), 0);
        QCOMPARE(s.host->scripted.texts(), QStringList{QStringLiteral("Delete record?")});
    }

    void shelvesPageByTenAndInsertAtTheCode() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        // Twenty shelves, B10 to B29, are added to the fixture's A1.
        for (int i = 10; i < 30; ++i)
            s.fixture.exec("INSERT INTO MAS_SHELF (M_CODE, M_DESC) VALUES (?, 'Shelf')",
                           {QStringLiteral("B%1").arg(i)});
        Table &shelves = s.fixture.module->shelves();
        // A refresh is needed for the table to see the rows inserted through SQL.
        shelves.refresh();
        TdlgShelfMain dialog(s.fixture.module->connection(), shelves,
                             masterFileEnvironment(*s.host));
        dialog.show();
        QVERIFY(shelves.first());
        // Counting from A1 at position 0, then B10 to B18, a page of ten lands on B19; backPage
        // returns to A1.
        dialog.findChild<QToolButton *>("forwardPage")->click();
        QCOMPARE(shelves.text("M_CODE"), QStringLiteral("B19"));
        dialog.findChild<QToolButton *>("backPage")->click();
        QCOMPARE(shelves.text("M_CODE"), QStringLiteral("A1"));
        Session::run(dialog.panel(), Command::Insert);
        // Focus is only given once the window is active, so the test waits for that before
        // checking that the code field has focus.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget(), dialog.findChild<QLineEdit *>("code"));
        // Cancel leaves the inserted shelf unsaved.
        Session::run(dialog.panel(), Command::Cancel);
    }

    void serialNumbersMarkDuplicatesAndStayOpen() {
        // Three rows are numbered 1 to 3, and each shows the store S003.
        TdlgOpenSN dialog(QStringLiteral("S003"), 3);
        dialog.show();
        QTableWidget &grid = dialog.grid();
        QCOMPARE(grid.item(2, TdlgOpenSN::No)->text(), QStringLiteral("3"));
        QCOMPARE(grid.item(2, TdlgOpenSN::Store)->text(), QStringLiteral("S003"));
        const QStringList typed = {"X1", "X2", "X1"};
        for (int row = 0; row < 3; ++row)
            grid.item(row, TdlgOpenSN::SerialNumber)->setText(typed.at(row));
        grid.setCurrentCell(0, TdlgOpenSN::SerialNumber);
        // Return moves to the next row. On the last row it presses OK, but the repeated X1 keeps
        // the dialog open and marks both X1 rows.
        QTest::keyClick(&grid, Qt::Key_Return);
        QCOMPARE(grid.currentRow(), 1);
        QTest::keyClick(&grid, Qt::Key_Return);
        QTest::keyClick(&grid, Qt::Key_Return); // the last row presses OK
        QVERIFY(dialog.isVisible());
        QCOMPARE(grid.item(0, TdlgOpenSN::Remark)->text(), QStringLiteral("Duplicate S/N Found"));
        QCOMPARE(grid.item(1, TdlgOpenSN::Remark)->text(), QString());
        QCOMPARE(grid.item(2, TdlgOpenSN::Remark)->text(), QStringLiteral("Duplicate S/N Found"));
        // Once X3 replaces the repeat, OK accepts and serials() returns the numbers in row order.
        grid.item(2, TdlgOpenSN::SerialNumber)->setText("X3");
        dialog.findChild<QPushButton *>("ok")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.serials(), QStringList({"X1", "X2", "X3"}));
    }

    // The number typed last is taken although its cell is still being edited when Enter
    // presses "OK".
    void serialNumbersTypedToTheLastRow() {
        TdlgOpenSN dialog(QStringLiteral("S003"), 2);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTableWidget &grid = dialog.grid();
        // The first key opens the cell's editor and focus moves to it, so every key is sent to
        // whatever widget has focus now.
        grid.setFocus();
        for (const char *number : {"N1", "N2"}) {
            for (const char *key = number; *key; ++key) // the first key opens the cell's editor
                QTest::keyClick(QApplication::focusWidget(), *key);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        // The dialog was accepted while N2 was still in its editor, and N2 is still taken.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(grid.item(1, TdlgOpenSN::Remark)->text(), QString());
        QCOMPARE(dialog.serials(), QStringList({"N1", "N2"}));
    }

    void openingBalanceAsksForTheSerialNumbers() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        // M_SN set to T makes the tracking box visible and checked.
        s.fixture.exec("UPDATE MAS_STOCK SET M_SN = 'T'");
        QVERIFY(s.fixture.locateItem("A1-A1"));
        TdlgOpenBalance dialog(s.fixture.module->connection(), s.fixture.module->items(),
                               s.host->scripted, s.fixture.settings.pricing, "ADMIN", true);
        dialog.show();
        QVERIFY(dialog.serialTracking().isVisible());
        QVERIFY(dialog.serialTracking().isChecked());
        // Edits the current row of the opening list, S001, to 2 units.
        Table &rows = dialog.opening().rows();
        QVERIFY(rows.edit());
        QVERIFY(rows.setValue("S_QTY", 2.0));
        QStringList asked;
        // Replaces the dialog's serial-entry callback, so no serial window opens.
        dialog.setSerialEntry([&asked](const QString &store, int units) {
            asked.append(store + u'/' + QString::number(units));
            return std::optional<QStringList>({"N1", "N2"});
        });
        // OK asks once for S001's 2 units, writes the balance row and both serial rows, then
        // closes the dialog.
        dialog.findChild<QPushButton *>("ok")->click();
        QCOMPARE(asked, QStringList{"S001/2"});
        QCOMPARE(s.fixture.count("STK_MOVEMENT", "S_STORE = 'S001' AND S_BALANCE = 2"), 1);
        QCOMPARE(s.fixture.count("STK_MOVEMENT_SN"), 2);
        QVERIFY(!dialog.isVisible());
    }

    void serialNumbersAreAskedForSaneQuantities_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("messages");
        // At 100000 units the callback is asked and cancels, which gives the rollback message. At
        // 100001 units, or at a count above the largest int, nothing is asked and kTooManySerials
        // is shown.
        QTest::newRow("the most") << "100000" << QStringList{"S001/100000"}
                                  << QStringList{QStringLiteral("System Will Rollback Data")};
        QTest::newRow("one more") << "100001" << QStringList()
                                  << QStringList{OpeningBalance::kTooManySerials};
        QTest::newRow("three thousand million")
            << "3000000000" << QStringList() << QStringList{OpeningBalance::kTooManySerials};
    }

    // A quantity typed in the shown grid asks for its serial numbers only up to a bound; above
    // it nothing is asked or written and the dialog stays open to be corrected.
    void serialNumbersAreAskedForSaneQuantities() {
        QFETCH(QString, typed);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, messages);
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        s.fixture.exec("UPDATE MAS_STOCK SET M_SN = 'T'");
        QVERIFY(s.fixture.locateItem("A1-A1"));
        TdlgOpenBalance dialog(s.fixture.module->connection(), s.fixture.module->items(),
                               s.host->scripted, s.fixture.settings.pricing, "ADMIN", true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QStringList askedFor;
        dialog.setSerialEntry([&askedFor](const QString &store, int units) {
            askedFor.append(store + u'/' + QString::number(units));
            return std::optional<QStringList>(); // cancelled
        });
        // Column 2 of the first row is the cell typed into. Each digit goes to the focused widget,
        // and Return commits the cell before OK is clicked.
        auto *grid = dialog.findChild<BrowseGrid *>();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 2));
        for (const QChar digit : typed)
            QTest::keyClick(QApplication::focusWidget(), digit.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::mouseClick(dialog.findChild<QPushButton *>("ok"), Qt::LeftButton);
        QCOMPARE(askedFor, asked);
        QCOMPARE(s.host->scripted.texts(), messages);
        QCOMPARE(s.fixture.count("STK_MOVEMENT"), 0);
        QCOMPARE(s.fixture.count("STK_MOVEMENT_SN"), 0);
        // The dialog closes after the cancelled entry and stays open after the too-many message.
        QCOMPARE(dialog.isVisible(), asked.isEmpty());
    }

    void historyShowsOneMemoAtATime_data() {
        QTest::addColumn<bool>("mayDelete");
        QTest::newRow("with DELCPL") << true;
        QTest::newRow("without") << false;
    }
    void historyShowsOneMemoAtATime() {
        QFETCH(bool, mayDelete);
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        s.fixture.exec("INSERT INTO MAS_STOCK_LOG (M_PLULINKID, M_COST_MEMO, M_PRICE_MEMO) "
                       "VALUES ('A1-A1', 'cost lines', 'price lines')");
        // With the delete right granted, the delete button is shown. It stays disabled until a
        // memo is shown.
        if (mayDelete)
            s.host->rights.insert(CostPriceHistory::kDeleteRight);
        TdlgStockChange dialog(s.fixture.module->connection(), s.fixture.module->items(),
                               s.fixture.settings, *s.host);
        dialog.show();
        auto *remove = dialog.findChild<QPushButton *>("delete");
        QCOMPARE(remove->isVisible(), mayDelete);
        QVERIFY(!remove->isEnabled());
        QVERIFY(!dialog.memo().isVisible());

        // Cost shows the cost memo and its label turns to "<< Cost Changed". Price swaps in the
        // price memo and resets the Cost label, and a second Price click hides the memo.
        dialog.memoButton(StockLogMemo::Cost).click();
        QCOMPARE(dialog.memo().toPlainText(), QStringLiteral("cost lines"));
        QCOMPARE(dialog.memoButton(StockLogMemo::Cost).text(), QStringLiteral("<< Cost Changed"));
        QVERIFY(remove->isEnabled());
        dialog.memoButton(StockLogMemo::Price).click();
        QCOMPARE(dialog.memo().toPlainText(), QStringLiteral("price lines"));
        QCOMPARE(dialog.memoButton(StockLogMemo::Cost).text(), QStringLiteral("Cost Changed >>"));
        dialog.memoButton(StockLogMemo::Price).click();
        QVERIFY(!dialog.memo().isVisible());

        // Print records one listing under the title "Change Price Log".
        dialog.findChild<QPushButton *>("print")->click();
        QCOMPARE(s.host->listings, QStringList{QStringLiteral("Change Price Log")});
    }

    // "Print" lists the item's cost fields as the dialog shows them above its price rows.
    void historyPrintsTheCostFieldsAndThePriceRows() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        s.fixture.exec("UPDATE MAS_STOCK SET M_UNITCOST = 4.5, M_UNITCOST_OLD = 3.25, "
                       "M_USER = 'CLERK7', M_UNITCOST_FROM = 'Stock Import', M_UPDATE_COST = ? "
                       "WHERE M_PLULINKID = 'A1-A1'",
                       {QDateTime(QDate(2024, 5, 6), QTime(7, 8))});
        s.fixture.exec("INSERT INTO MAS_STOCK_PRICE (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_LEVEL, "
                       "M_QTY, M_OFQTY, M_PRICE, M_PRICE_OLD, M_USER, M_PRICE_FROM) VALUES ('A1', "
                       "'A1', 'A1-A1', 'L2', 1, 1, 6.75, 5.5, 'PRC9', 'Price Change')");
        QVERIFY(s.fixture.locateItem("A1-A1"));
        TdlgStockChange dialog(s.fixture.module->connection(), s.fixture.module->items(),
                               s.fixture.settings, *s.host);
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton *>("print"), Qt::LeftButton);
        QCOMPARE(s.host->listings, QStringList{TdlgStockChange::kListingDocument});

        const ListingRequest &request = s.host->lastListing;
        // Rebuilds the listing from the recorded request over MAS_STOCK and renders it to text, as
        // printing would.
        const ListingDocument document{request.document, request.document,
                                       QStringLiteral("MAS_STOCK")};
        TableListingMaster master(document, *request.table, {}, request.parameters);
        QString errorText;
        const QString text = renderedListingText(document, master, &errorText);
        QVERIFY2(errorText.isEmpty(), qPrintable(errorText));
        // Every fragment must appear in the rendered text; costs print with two decimals, so 4.5
        // prints as 4.50.
        const QString fault = printedTextFault(
            text,
            {"Last Cost Changed", "Description : Item A1", "New Cost : 4.50", "Old Cost : 3.25",
             "Date Changed : ", "User : CLERK7", "Changed From : Stock Import", "A1", "L2", "5.50",
             "6.75", "PRC9", "Price Change"},
            {});
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The history shows the last changes whole on a 1366x768 screen: the cost's date and where
    // it was changed from, and every column of the price rows.
    void historyFitsTheScreen() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        s.fixture.exec("UPDATE MAS_STOCK SET M_UNITCOST_OLD = 1.5, M_UPDATE_COST = ?, "
                       "M_USER = 'ADMIN', M_UNITCOST_FROM = 'Purchase Receive' "
                       "WHERE M_PLUCODE = 'A1'",
                       {QDateTime(QDate(2026, 11, 28), QTime(17, 45, 38))});
        s.fixture.exec("INSERT INTO MAS_STOCK_PRICE (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_LEVEL, "
                       "M_QTY, M_OFQTY, M_PRICE, M_PRICE_OLD, M_USER, M_UPDATE_PRICE, "
                       "M_PRICE_FROM) VALUES ('A1', 'A1', 'A1-A1', 'MEMBER', 1, 1, 12.9, 11.5, "
                       "'ADMIN', ?, 'Change Price Range')",
                       {QDateTime(QDate(2026, 12, 1), QTime(9, 5, 7))});
        QVERIFY(s.fixture.locateItem("A1-A1"));
        TdlgStockChange dialog(s.fixture.module->connection(), s.fixture.module->items(),
                               s.fixture.settings, *s.host);
        // dialogMisfit describes what does not fit on the screen; an empty result means everything
        // fits.
        const QString misfit = dialogMisfit(dialog);
        QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
    }
};

// The history is checked on the screen the windows are made for.
QUORVEL_TEST_MAIN_1366X768(TestCodesDialogs)
#include "tst_codesdialogs.moc"
