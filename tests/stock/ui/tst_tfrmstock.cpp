/*
 * Drives the stock window through Qt Test against a fixture store, one test per private slot. Each
 * test builds a Session, which starts a StockFixture for one SQL dialect, wraps it in a
 * FakeFileWindowHost with number pictures and rights, and seeds four items under three brands. The
 * test then opens a TfrmStock on that host and acts on it as a clerk would, with clicks, keys,
 * menu actions and modal dialogs answered by whenShown callbacks. It checks the window's tables
 * and widgets, the messages the host recorded, and rows read straight from the store. Setup.ini
 * switches written with setSetup, and rights or link filters set on the host, must be in place
 * before open() builds the window that should see them.
 */
#include "stock/StockFixture.h"

#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_PRICE.h"
#include "core/ActivityLog.h"
#include "core/DateTimeFormat.h"
#include "core/IniFile.h"
#include "data/table/TableModel.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/DetailPanel.h"
#include "data/ui/EditPageFit.h"
#include "data/ui/FakeFileWindowHost.h"
#include "data/ui/FileNavigator.h"
#include "data/ui/GridModel.h"
#include "data/ui/LiveRefresh.h"
#include "data/ui/LookupComboBox.h"
#include "data/ui/TdlgTrimmingSearch.h"
#include "stock/prices/PriceRowRules.h"
#include "stock/ui/StockTools.h"
#include "stock/ui/TdlgFastSearch.h"
#include "stock/ui/TfrmStock.h"
#include "support/ModalWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

// Registers StockTool, and Done below, with the meta-type system so QTest::addColumn and QFETCH
// can carry them as data columns in shortcutOpensItsTool and fastSearchTakesEnterAsOk.
Q_DECLARE_METATYPE(StockTool)

// How the clerk says "done" in the fast search.
enum class Done { ClickOk, EnterInCode, EnterInSearchBy };
Q_DECLARE_METATYPE(Done)

// The stock window as a clerk meets it: its browse page filtered, sorted and searched, its price
// rows computed as fields are left, and its pages and controls shown by rights and switches.
class TestTfrmStock : public QObject {
    Q_OBJECT

private:
    // Owns one test's store and host. The fixture is built first; if it cannot start, the host
    // stays null and nothing is seeded, which is why every test checks the store with
    // QUORVEL_REQUIRE_STORE before touching anything else.
    struct Session {
        StockFixture fixture;
        std::unique_ptr<FakeFileWindowHost> host;

        // Sqlite unless a test fetches a dialect from TestStore::addDialectRows and passes it in,
        // which runs that test once per dialect.
        explicit Session(SqlDialect dialect = SqlDialect::Sqlite) : fixture(dialect) {
            if (!fixture.start())
                return;
            host = std::make_unique<FakeFileWindowHost>(fixture.store.settings(),
                                                        fixture.store.folder());
            // Amounts, rates and costs show two decimals and quantities none; a stored cost of 38
            // reads "38.00" in browseShowsCostsByTheCostPicture. Tests that need another quantity
            // picture overwrite it on the host before opening a window.
            host->config.pictures.amount = NumberPicture::fromPicture(QStringLiteral("0.00"));
            host->config.pictures.rate = NumberPicture::fromPicture(QStringLiteral("0.00"));
            host->config.pictures.quantity = NumberPicture::fromPicture(QStringLiteral("0"));
            host->config.pictures.cost = NumberPicture::fromPicture(QStringLiteral("0.00"));
            // The rights the window checks for its pages and price changes. pagesFollowRights and
            // disabledShortcutTypesNothing remove some of them again, before opening the window
            // that should miss them.
            host->rights += {"STKINF", "STKPRI", "STKSUP", "CHGPRI", "CHGCST"};
            // Written like every switch here before any window exists; tests that change a switch
            // later open a new window to see its effect.
            setSetup("LOAD_STOCK_GRID", "Y");
            // Three brands. The quote and percent sign in "O'B%" are what
            // browseIsFilteredSortedAndSearched and linkagePickersListByCode try against filtering
            // and listing.
            for (const char *brand : {"B1", "B2", "O'B%"})
                fixture.exec("INSERT INTO MAS_BRAND (M_CODE, M_DESC) VALUES (?, ?)",
                             {brand, brand});
            // The seed in PLU order: brands B1, B2, B1, O'B% and types NM, CP, CP, NM. In
            // description order P2 "Apple juice" comes first and P1 "Zebra crossing tape" last.
            // Many expected counts below follow from this table; brand B1, for one, holds P1 and
            // P3.
            addItem("P1", "Zebra crossing tape", "B1", "NM");
            addItem("P2", "Apple juice", "B2", "CP");
            addItem("P3", "Mango juice", "B1", "CP");
            addItem("P4", "Quoted brand item", "O'B%", "NM");
        }

        // Writes one key of the GENERAL section of the store folder's Setup.ini and saves at once.
        // The save is checked, so a failed write fails the test instead of leaving a switch
        // silently off.
        void setSetup(const QString &key, const QString &value) {
            IniFile setup(QDir(fixture.store.folder()).filePath(QStringLiteral("Setup.ini")));
            setup.setValue(QStringLiteral("GENERAL"), key, value);
            QVERIFY(setup.save());
        }

        // Adds the item through the fixture with a cost of 5.0, the unit cost the price tests
        // compute from. It then sets the description and brand with a bound UPDATE keyed on the
        // PLU code, so a brand such as "O'B%" needs no quoting.
        void addItem(const QString &plu, const QString &description, const QString &brand,
                     const QString &type) {
            fixture.addItem(plu, type, 5.0);
            fixture.exec("UPDATE MAS_STOCK SET M_DESC = ?, M_BRAND = ? WHERE M_PLUCODE = ?",
                         {description, brand, plu});
        }

        // Each call builds a new window on the same host and hands ownership to the caller. The
        // fixed size gives the layout and scrolling checks the same viewport on every run.
        std::unique_ptr<TfrmStock> open() {
            auto window = std::make_unique<TfrmStock>(*host);
            window->resize(1010, 580);
            return window;
        }
    };

    // Selects the code in the picker named box + "Code" before ticking the box, so the filter
    // applies with that code already in place. When the box is already ticked, only the code
    // change can refilter. A code the picker does not list makes findText return -1, which leaves
    // the picker with no current item.
    static void filterBy(TfrmStock &window, const QString &box, const QString &code) {
        auto *picker = window.findChild<QComboBox *>(box + QStringLiteral("Code"));
        picker->setCurrentIndex(picker->findText(code));
        window.findChild<QCheckBox *>(box)->setChecked(true);
    }

    // The first BrowseGrid under the "priceGridPlace" widget. It assumes both exist, so callers
    // use it only on windows built with their price page.
    static BrowseGrid &priceGrid(const TfrmStock &window) {
        return *window.findChild<QWidget *>("priceGridPlace")->findChild<BrowseGrid *>();
    }

    // The window shown on item P1 with the focus in its grid, as a search starts; null when it
    // cannot be.
    static std::unique_ptr<TfrmStock> shownOnP1(Session &s) {
        std::unique_ptr<TfrmStock> window = s.open();
        window->show();
        // The window must be exposed before locating, so that the focus and the key presses sent
        // later reach it. Locating P1 gives every fast search a known item to stay on when nothing
        // is found.
        if (!QTest::qWaitForWindowExposed(window.get()) ||
            !window->table().locate({MAS_STOCK::M_PLUCODE}, {QStringLiteral("P1")}))
            return nullptr;
        // Tests send F3 to QApplication::focusWidget(), so the grid must hold the focus for the
        // key to open the search.
        window->browseGrid().setFocus();
        return window;
    }

    // Answers the fast search dialog once it is up.
    static void answerFastSearch(const QString &code, StockFastSearch::By by) {
        // Sets the code and column through the dialog's own setter rather than keys, then accepts.
        // It must be armed before the command or key that opens the dialog, because the results
        // are read as soon as that call returns.
        whenShown<TdlgFastSearch>([code, by](TdlgFastSearch *dialog) {
            dialog->setSearch(code, by);
            dialog->accept();
        });
    }

    // Types the code and the choice's caption into the fast search dialog, once it is up, and
    // says "done"; what "Search By" showed goes to *offered.
    static void typeFastSearch(const QString &code, const QString &choice, QString *offered,
                               Done done = Done::ClickOk) {
        whenShown<TdlgFastSearch>([code, choice, offered, done](TdlgFastSearch *dialog) {
            // The dialog's first QLineEdit is taken as the code box and its first QComboBox as
            // Search By.
            auto *codeBox = dialog->findChild<QLineEdit *>();
            QTest::keyClicks(codeBox, code);
            auto *searchBy = dialog->findChild<QComboBox *>();
            // A blank would open the list: the first word picks the choice.
            QTest::keyClicks(searchBy, choice.section(u' ', 0, 0));
            *offered = searchBy->currentText();
            if (done == Done::ClickOk) {
                QTest::mouseClick(
                    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                    Qt::LeftButton);
            } else {
                // Return goes to the box given the focus, so each box can be shown to end the
                // dialog the same way the Ok click does.
                QWidget *box = done == Done::EnterInCode ? static_cast<QWidget *>(codeBox)
                                                         : static_cast<QWidget *>(searchBy);
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
    }

    // The item P1's price page with its details shown, as a clerk opens it.
    static bool showPricesOfP1(TfrmStock &window) {
        window.show();
        // Locates by link id "P1-P1", the value the price, supplier and re-order rows of P1 are
        // stored under in these tests.
        if (!QTest::qWaitForWindowExposed(&window) ||
            !window.table().locate({MAS_STOCK::M_PLULINKID}, {"P1-P1"}))
            return false;
        window.showEditPage();
        window.subPages().setCurrentIndex(TfrmStock::Prices);
        auto *details = window.findChild<QCheckBox *>("pricingDetails");
        // Clicks 5 pixels in at mid-height, on the check box's indicator, so the click handlers
        // run; setChecked alone would not emit clicked.
        QTest::mouseClick(details, Qt::LeftButton, {}, QPoint(5, details->height() / 2));
        return true;
    }

    // The price rows' panel: their grid and navigator.
    static DetailPanel *pricePanel(TfrmStock &window) {
        return window.findChild<QWidget *>("priceGridPlace")->findChild<DetailPanel *>();
    }

    // A new price row started with the navigator's Insert, its level typed into the picker.
    static LookupComboBox *startPriceRow(TfrmStock &window, const char *level) {
        // Insert on the price panel's own navigator, not the window's, so the new row starts in
        // the price rows.
        QTest::mouseClick(pricePanel(window)->navigator().button(FileNavigator::Command::Insert),
                          Qt::LeftButton);
        auto *picker = window.findChild<LookupComboBox *>("priceLevel");
        picker->setFocus();
        // The level is typed, not picked from the list, so the picker's typed-entry path is what
        // sets it.
        QTest::keyClicks(picker, level);
        return picker;
    }

private slots:
    // Costs show by the configured cost picture, as on the edit page, not as stored.
    void browseShowsCostsByTheCostPicture() {
        // Shows the browse page with P1's unit and order costs changed, and reads the cost cells
        // of the first row as displayed.
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        s.fixture.exec("UPDATE MAS_STOCK SET M_UNITCOST = 38, M_ORDERCOST = 36.9 "
                       "WHERE M_PLUCODE = 'P1'");
        std::unique_ptr<TfrmStock> window = s.open();
        window->show();
        const GridModel &grid = window->browseGrid().gridModel();
        // Maps each column's field to the first row's shown text, so the check does not depend on
        // column order or on which columns are visible.
        QMap<QString, QString> shown;
        for (int column = 0; column < grid.columnCount(); ++column)
            shown.insert(grid.column(column).field, grid.data(grid.index(0, column)).toString());
        QCOMPARE(shown.value(MAS_STOCK::M_PLUCODE), QStringLiteral("P1"));
        // 38 and 36.9 pass through the "0.00" cost picture and show as 38.00 and 36.90, not as the
        // store holds them.
        QCOMPARE(shown.value(MAS_STOCK::M_UNITCOST), QStringLiteral("38.00"));
        QCOMPARE(shown.value(MAS_STOCK::M_ORDERCOST), QStringLiteral("36.90"));
    }

    // Filters through the filter bar, sorts by header clicks and runs the fast search, checking
    // the item table's count, order and current item after each step.
    void browseIsFilteredSortedAndSearched() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        std::unique_ptr<TfrmStock> window = s.open();
        Table &items = window->table();
        QCOMPARE(items.recordCount(), 4);

        filterBy(*window, QStringLiteral("filterBrand"), QStringLiteral("B1"));
        // B1 holds P1 and P3.
        QCOMPARE(items.recordCount(), 2);
        filterBy(*window, QStringLiteral("filterType"), QStringLiteral("CP - Countable Package"));
        // Of those two, only P3 is of type CP.
        QCOMPARE(items.recordCount(), 1);
        QCOMPARE(items.text(MAS_STOCK::M_PLUCODE), QStringLiteral("P3"));
        // Unticking drops the type filter. The next call only changes the brand picker's code,
        // because the brand box is still ticked, so the refilter has to come from the code change
        // alone.
        window->findChild<QCheckBox *>("filterType")->setChecked(false);
        // A code with a quote and a wildcard finds exactly its own items.
        filterBy(*window, QStringLiteral("filterBrand"), QStringLiteral("O'B%"));
        // Only P4 carries the brand "O'B%".
        QCOMPARE(items.recordCount(), 1);
        window->findChild<QCheckBox *>("filterBrand")->setChecked(false);

        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Emits the header's signal directly instead of clicking, so no mouse geometry is
        // involved; the next test clicks for real.
        window->browseGrid().horizontalHeader()->sectionClicked(1); // "Description"
        QCOMPARE(items.order(), QStringList{MAS_STOCK::M_DESC});
        items.first();
        QCOMPARE(items.text(MAS_STOCK::M_DESC), QStringLiteral("Apple juice"));
        window->browseGrid().horizontalHeader()->sectionClicked(0); // "Plu Code"
        // The PLU column sorts by PLU code and then by link code.
        QCOMPARE(items.order(), (QStringList{MAS_STOCK::M_PLUCODE, MAS_STOCK::M_LINKCODE}));

        // Armed before the command, which opens the dialog; the current item is read right after
        // runStockCommand returns.
        answerFastSearch(QStringLiteral("P3"), StockFastSearch::By::Barcode);
        window->runStockCommand(TfrmStock::Command::FastSearch);
        QCOMPARE(items.text(MAS_STOCK::M_PLUCODE), QStringLiteral("P3"));
        QVERIFY(window->browseGrid().isAttached());
        answerFastSearch(QStringLiteral("NOSUCH"), StockFastSearch::By::Barcode);
        window->runStockCommand(TfrmStock::Command::FastSearch);
        // A miss is reported through the host and leaves the current item on P3, the last one
        // found.
        QCOMPARE(s.host->scripted.texts(), QStringList{QStringLiteral("Barcode Not Found !")});
        QCOMPARE(items.text(MAS_STOCK::M_PLUCODE), QStringLiteral("P3"));
    }

    // "by" is carried as an int and cast back to StockFastSearch::By in the test.
    void fastSearchOrdersByPluCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("by");
        QTest::addColumn<QString>("current");
        QTest::newRow("found by barcode") << "P3" << int(StockFastSearch::By::Barcode) << "P3";
        // On a miss the current item stays where items.first() put it in description order: P2,
        // "Apple juice".
        QTest::newRow("barcode not found") << "NOSUCH" << int(StockFastSearch::By::Barcode) << "P2";
        QTest::newRow("found by plu code") << "P4" << int(StockFastSearch::By::PluCode) << "P4";
    }

    // A grid sorted by description goes back to the order of PLU code and link code after a
    // fast search, whether it found the item or not.
    void fastSearchOrdersByPluCode() {
        QFETCH(QString, code);
        QFETCH(int, by);
        QFETCH(QString, current);
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        std::unique_ptr<TfrmStock> window = s.open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QHeaderView *header = window->browseGrid().horizontalHeader();
        // A real click 5 pixels into section 1, the description header, at half its height.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        Table &items = window->table();
        QCOMPARE(items.order(), QStringList{MAS_STOCK::M_DESC});
        items.first(); // "Apple juice"
        window->browseGrid().setFocus();
        answerFastSearch(code, StockFastSearch::By(by));
        // F3 on the focused grid opens the fast search armed on the line above.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        QCOMPARE(items.order(), (QStringList{MAS_STOCK::M_PLUCODE, MAS_STOCK::M_LINKCODE}));
        QCOMPARE(items.text(MAS_STOCK::M_PLUCODE), current);
    }

    // An item found far down a grid of thousands shows at once, selected among the items around
    // it, before the items above it are counted; when the count arrives, the rows stay where
    // they show and only the scroll bar's thumb moves.
    void searchShowsTheItemBeforeTheCount_data() { TestStore::addDialectRows(); }
    // Fills the store with 3000 extra items and runs a trimming search far down the PLU order,
    // then watches the grid before and after the background count finishes.
    void searchShowsTheItemBeforeTheCount() {
        QFETCH(SqlDialect, dialect);
        Session s(dialect);
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        // "K1001" to "K4000" come before the session's "P1" to "P4" in the order of PLU codes.
        QVERIFY(s.fixture.direct->database().transaction());
        // K1001 to K4000 are 3000 items; with P1 to P4 the grid holds 3004 rows. K3456 sits at row
        // 3456 - 1001 = 2455 in PLU order.
        for (int plu = 1001; plu <= 4000; ++plu)
            s.fixture.addItem(QStringLiteral("K%1").arg(plu));
        QVERIFY(s.fixture.direct->database().commit());
        std::unique_ptr<TfrmStock> window = s.open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        BrowseGrid &grid = window->browseGrid();
        const auto &rows = *static_cast<const TableModel *>(grid.gridModel().sourceModel());
        // Waits for the first full count, so the search below is what leaves the model uncounted.
        QTRY_VERIFY(rows.isCounted());

        whenShown<TdlgTrimmingSearch>([](TdlgTrimmingSearch *dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit *>(), QStringLiteral("K3456"));
            QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        QTest::mouseClick(window->navigator().button(FileNavigator::Command::Search),
                          Qt::LeftButton);
        QCOMPARE(window->table().text(MAS_STOCK::M_PLUCODE), QStringLiteral("K3456"));
        // Right after the jump the model is not counted, so found.row() is K3456's place among the
        // rows loaded around it, not 2455.
        QVERIFY(!rows.isCounted());
        const QModelIndex found = grid.currentIndex();
        QCOMPARE(found.siblingAtColumn(0).data().toString(), QStringLiteral("K3456"));
        QVERIFY(grid.selectionModel()->isRowSelected(found.row()));
        const QRect shownAt = grid.visualRect(found);
        QVERIFY(grid.viewport()->rect().contains(shownAt));
        // The PLU code of the row at the viewport's top-left corner, two pixels in.
        const auto topRow = [&grid] { return grid.indexAt({2, 2}).siblingAtColumn(0).data(); };
        const QVariant shownOnTop = topRow();
        QVERIFY(shownOnTop.isValid());
        const int thumb = grid.verticalScrollBar()->value();

        // Once counted, the model knows all 3004 rows and the current row becomes 2455, still
        // selected.
        QTRY_VERIFY(rows.isCounted());
        QCOMPARE(grid.model()->rowCount(), 3004);
        QCOMPARE(grid.currentIndex().row(), 2455);
        QVERIFY(grid.selectionModel()->isRowSelected(2455));
        QCOMPARE(grid.visualRect(grid.currentIndex()), shownAt);
        QCOMPARE(topRow(), shownOnTop);
        // The thumb moves by the rows that arrived above the item. If K3456 was at row 50 before
        // the count, the thumb moves down by 2455 - 50 = 2405 while the rows on screen stay put.
        QCOMPARE(grid.verticalScrollBar()->value(), thumb + 2455 - found.row());
    }

    // Each choice looks only in its own column: "K7" is the PLU code of one item, the barcode
    // of a second, the ALU of a third and the additional barcode of a fourth, and every other
    // code of theirs differs. A brand-linked user finds only the items of his brands.
    void fastSearchLooksInTheChosenColumn_data() {
        // "found" is the current item's PLU code after the search; a miss leaves it on P1, where
        // shownOnP1 put it.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("linkedBrand"); // empty: no link
        QTest::addColumn<QString>("found");       // the current item's PLU code afterwards
        QTest::addColumn<QString>("message");
        QTest::newRow("Plu Code") << "K7"
                                  << "Plu Code"
                                  << ""
                                  << "K7"
                                  << "";
        QTest::newRow("Barcode") << "K7"
                                 << "Barcode"
                                 << ""
                                 << "P2"
                                 << "";
        QTest::newRow("ALU") << "K7"
                             << "ALU"
                             << ""
                             << "P3"
                             << "";
        QTest::newRow("Multiple Barcode") << "K7"
                                          << "Multiple Barcode"
                                          << ""
                                          << "P4"
                                          << "";
        // Each miss is a code that some other column holds, so a search that strayed out of its
        // column would find it.
        QTest::newRow("Plu Code not found: a barcode") << "BC-P3"
                                                       << "Plu Code"
                                                       << ""
                                                       << "P1"
                                                       << "Plu Code Not Found !";
        QTest::newRow("Barcode not found: an ALU") << "ALU-P3"
                                                   << "Barcode"
                                                   << ""
                                                   << "P1"
                                                   << "Barcode Not Found !";
        QTest::newRow("ALU not found: a barcode") << "BC-P3"
                                                  << "ALU"
                                                  << ""
                                                  << "P1"
                                                  << "ALU Not Found !";
        // The unlinked Multiple Barcode miss expects a message carrying the typed code; the linked
        // row expects the plain form.
        QTest::newRow("Multiple Barcode not found: a barcode")
            << "BC-P3"
            << "Multiple Barcode"
            << ""
            << "P1"
            << "Multiple Barcode Not Found!\n\r\n\rCode : BC-P3";
        // Linked to B1: K7 and P2 are brand B2 and P4 is "O'B%", so their hits fall outside the
        // link. P3 is B1, so its ALU hit stays.
        QTest::newRow("linked: Plu Code of another brand") << "K7"
                                                           << "Plu Code"
                                                           << "B1"
                                                           << "P1"
                                                           << "Plu Code Not Found !";
        QTest::newRow("linked: Barcode of another brand") << "K7"
                                                          << "Barcode"
                                                          << "B1"
                                                          << "P1"
                                                          << "Barcode Not Found !";
        QTest::newRow("linked: ALU of his brand") << "K7"
                                                  << "ALU"
                                                  << "B1"
                                                  << "P3"
                                                  << "";
        QTest::newRow("linked: Multiple Barcode of another brand")
            << "K7"
            << "Multiple Barcode"
            << "B1"
            << "P1"
            << "Multiple Barcode Not Found !";
    }
    void fastSearchLooksInTheChosenColumn() {
        QFETCH(QString, code);
        QFETCH(QString, choice);
        QFETCH(QString, linkedBrand);
        QFETCH(QString, found);
        QFETCH(QString, message);
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        // Every item's barcode and ALU become its PLU code with a prefix, so only the rows set
        // below hold a bare "K7".
        s.fixture.exec("UPDATE MAS_STOCK SET M_BARCODE = 'BC-' || M_PLUCODE, "
                       "M_ALU = 'ALU-' || M_PLUCODE");
        s.fixture.addItem("K7", "NM", 5.0, 0, {}, "LNK-K7");
        // K7 gets brand B2 and its own prefixed barcode and ALU, so the only "K7" it holds is its
        // PLU code.
        s.fixture.exec("UPDATE MAS_STOCK SET M_BRAND = 'B2', M_BARCODE = 'BC-K7', "
                       "M_ALU = 'ALU-K7' WHERE M_PLUCODE = 'K7'");
        // P2 holds K7 as its barcode and P3 as its ALU; nothing else of theirs is K7.
        s.fixture.exec("UPDATE MAS_STOCK SET M_BARCODE = 'K7' WHERE M_PLUCODE = 'P2'");
        s.fixture.exec("UPDATE MAS_STOCK SET M_ALU = 'K7' WHERE M_PLUCODE = 'P3'");
        // Additional barcodes: only P4's is K7. P1 and P3 also have additional barcodes, none of
        // them K7.
        for (const auto &[item, barcode] :
             {std::pair{"P1-P1", "MB-P1"}, std::pair{"P4-P4", "K7"}, std::pair{"P3-P3", "MB-P3"}})
            s.fixture.exec("INSERT INTO MAS_STOCK_BARCODE (M_PLULINKID, M_BARCODE) VALUES (?, ?)",
                           {item, barcode});
        // An empty linkedBrand leaves the host without a link filter.
        if (!linkedBrand.isEmpty())
            s.host->link = LinkFilter::build(LinkFilter::Brand, {linkedBrand});
        std::unique_ptr<TfrmStock> window = shownOnP1(s);
        QVERIFY(window);
        Table &items = window->table();
        QString offered;
        typeFastSearch(code, choice, &offered);
        // F3 opens the fast search, which typeFastSearch answers.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        // The typed first word must have selected the full caption of the choice.
        QCOMPARE(offered, choice);
        QCOMPARE(items.text(MAS_STOCK::M_PLUCODE), found);
        // No message is expected where the row's message is empty.
        QCOMPARE(s.host->scripted.texts(),
                 message.isEmpty() ? QStringList() : QStringList{message});
    }

    // Enter says "done" in the fast search, from either of its boxes: the item is found.
    void fastSearchTakesEnterAsOk_data() {
        // Carried through QFETCH thanks to the metatype declared for Done.
        QTest::addColumn<Done>("done");
        QTest::newRow("Enter in the code box") << Done::EnterInCode;
        QTest::newRow("Enter in Search By") << Done::EnterInSearchBy;
    }
    void fastSearchTakesEnterAsOk() {
        QFETCH(Done, done);
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        // Only ALU values are set, so "ALU-P3" can be found in the ALU column alone.
        s.fixture.exec("UPDATE MAS_STOCK SET M_ALU = 'ALU-' || M_PLUCODE");
        std::unique_ptr<TfrmStock> window = shownOnP1(s);
        QVERIFY(window);
        Table &items = window->table();
        QString offered;
        typeFastSearch(QStringLiteral("ALU-P3"), QStringLiteral("ALU"), &offered, done);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        QCOMPARE(offered, QStringLiteral("ALU"));
        QCOMPARE(items.text(MAS_STOCK::M_PLUCODE), QStringLiteral("P3"));
        // Ending with Enter must not raise a message either.
        QVERIFY(s.host->scripted.texts().isEmpty());
    }

    // The trimming search looks in the column chosen, or offered first by DEFAULT_TRIM_SEARCH:
    // "Q5" begins a value of one item in each column, of no other item in any column. A
    // brand-linked user's list holds only his brands' items.
    void trimmingSearchLooksInTheChosenColumn_data() {
        // An empty setting leaves DEFAULT_TRIM_SEARCH unwritten; an empty choice leaves Search By
        // as the dialog offers it.
        QTest::addColumn<QString>("setting"); // DEFAULT_TRIM_SEARCH, or empty
        QTest::addColumn<QString>("choice");  // the caption typed into "Search By", or empty
        QTest::addColumn<QString>("offered"); // the caption "Search By" shows
        QTest::addColumn<QString>("linkedBrand");
        QTest::addColumn<QStringList>("listed");
        // Each caption paired with the item that holds "Q5" in that column. For Plu Code it is
        // Q5P, whose own PLU code begins with Q5.
        const std::pair<const char *, const char *> columns[] = {{"Plu Code", "Q5P"},
                                                                 {"Description", "H02"},
                                                                 {"Other Description", "H03"},
                                                                 {"Short Description", "H04"},
                                                                 {"Attribute", "H05"},
                                                                 {"Size", "H06"},
                                                                 {"Barcode", "H07"},
                                                                 {"ALU", "H08"},
                                                                 {"Brand", "H10"},
                                                                 {"Category", "H11"},
                                                                 {"Group", "H12"},
                                                                 {"Department", "H13"},
                                                                 {"Type", "H14"}};
        // Rows with a chosen caption and no setting: Search By must show the caption typed.
        for (const auto &[caption, item] : columns)
            QTest::addRow("chosen: %s", caption)
                << "" << caption << caption << "" << QStringList{QString::fromLatin1(item)};
        // DEFAULT_TRIM_SEARCH letters, each with the index into columns of the caption it must
        // offer first. For example, "B" picks columns[6], Barcode, which lists H07.
        const std::pair<const char *, int> letters[] = {{"P", 0}, {"D", 1}, {"O", 2},
                                                        {"S", 3}, {"B", 6}, {"A", 7}};
        for (const auto &[letter, column] : letters)
            QTest::addRow("DEFAULT_TRIM_SEARCH %s", letter)
                << letter << "" << columns[column].first << ""
                << QStringList{QString::fromLatin1(columns[column].second)};
        // Linked to B1: H02, the description holder, is the one item moved to B2, so its list
        // comes back empty, while H07 stays B1 and is listed.
        QTest::newRow("linked: description of another brand") << ""
                                                              << "Description"
                                                              << "Description"
                                                              << "B1" << QStringList();
        QTest::newRow("linked: barcode of his brand") << ""
                                                      << "Barcode"
                                                      << "Barcode"
                                                      << "B1" << QStringList{"H07"};
    }
    void trimmingSearchLooksInTheChosenColumn() {
        QFETCH(QString, setting);
        QFETCH(QString, choice);
        QFETCH(QString, offered);
        QFETCH(QString, linkedBrand);
        QFETCH(QStringList, listed);
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        // The column each holder item gets "Q5" in, with Attribute held in M_COLOR as the test
        // expects.
        const std::pair<const char *, const char *> holders[] = {
            {"M_DESC", "H02"},  {"M_ODESC", "H03"},      {"M_SHORTDESC", "H04"},
            {"M_COLOR", "H05"}, {"M_SIZE", "H06"},       {"M_BARCODE", "H07"},
            {"M_ALU", "H08"},   {"M_BRAND", "H10"},      {"M_CATEGORY", "H11"},
            {"M_GROUP", "H12"}, {"M_DEPARTMENT", "H13"}, {"M_TYPE", "H14"}};
        // Q5P: the one item whose PLU code begins with Q5.
        s.fixture.addItem("Q5P", "NM", 0.0, 0, {}, "LNK");
        for (const auto &[column, item] : holders)
            s.fixture.addItem(item);
        // The prefixes keep every barcode and ALU from beginning with Q5 unless set below. All
        // items go to brand B1 before H02 moves to B2.
        s.fixture.exec("UPDATE MAS_STOCK SET M_BARCODE = 'BC-' || M_PLUCODE, "
                       "M_ALU = 'ALU-' || M_PLUCODE, M_BRAND = 'B1'");
        s.fixture.exec("UPDATE MAS_STOCK SET M_BRAND = 'B2' WHERE M_PLUCODE = 'H02'");
        // Runs after the brand updates, so H10's brand becomes Q5 and is no longer B1. The column
        // names come from the fixed holders table.
        for (const auto &[column, item] : holders)
            s.fixture.exec(QStringLiteral("UPDATE MAS_STOCK SET %1 = 'Q5' WHERE M_PLUCODE = ?")
                               .arg(QLatin1String(column)),
                           {item});
        if (!setting.isEmpty())
            s.setSetup(QStringLiteral("DEFAULT_TRIM_SEARCH"), setting);
        if (!linkedBrand.isEmpty())
            s.host->link = LinkFilter::build(LinkFilter::Brand, {linkedBrand});
        std::unique_ptr<TfrmStock> window = s.open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Starting on P1 gives the cancelled case a known item to stay on.
        QVERIFY(window->table().locate({MAS_STOCK::M_PLUCODE}, {QStringLiteral("P1")}));
        QStringList shown;
        QString offeredShown;
        whenShown<TdlgTrimmingSearch>([&](TdlgTrimmingSearch *dialog) {
            auto *searchBy = dialog->findChild<QComboBox *>();
            // Types only when the offered caption differs, so rows with just a setting check what
            // the dialog offers unprompted.
            if (!choice.isEmpty() && searchBy->currentText() != choice)
                QTest::keyClicks(searchBy, choice.section(u' ', 0, 0));
            offeredShown = searchBy->currentText();
            // Begin Match, so "Q5" has to begin the value, not merely occur in it.
            for (QRadioButton *match : dialog->findChildren<QRadioButton *>())
                if (match->text() == u"Begin Match")
                    QTest::mouseClick(match, Qt::LeftButton);
            QTest::keyClicks(dialog->findChild<QLineEdit *>(), QStringLiteral("Q5"));
            const QAbstractItemModel *rows = dialog->findChild<QTableView *>()->model();
            // The first cell of each listed row, trimmed, is the item's PLU code.
            for (int row = 0; row < rows->rowCount(); ++row)
                shown << rows->index(row, 0).data().toString().trimmed();
            QDialogButtonBox *buttons = dialog->findChild<QDialogButtonBox *>();
            // Cancel on an empty list leaves the window on P1; Ok moves it to the first listed
            // item.
            QTest::mouseClick(
                buttons->button(shown.isEmpty() ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok),
                Qt::LeftButton);
        });
        QTest::mouseClick(window->navigator().button(FileNavigator::Command::Search),
                          Qt::LeftButton);
        QCOMPARE(offeredShown, offered);
        QCOMPARE(shown, listed);
        QCOMPARE(window->table().text(MAS_STOCK::M_PLUCODE),
                 listed.isEmpty() ? QStringLiteral("P1") : listed.first());
    }

    // A contains index the engine cannot read leaves the list to the scan: the clerk sees the
    // scan's rows and is told the engine's text once, not on every key.
    void trimmingSearchTellsAnUnreadableIndexOnce() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        // Three items whose PLU codes share the prefix ZQK, which no seeded code contains.
        for (const char *plu : {"ZQK1", "ZQK2", "ZQK3"})
            s.fixture.addItem(QString::fromLatin1(plu));
        std::unique_ptr<TfrmStock> window = s.open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QStringList warnings;
        QStringList shown;
        // Closes each warning box as it shows, keeping its text.
        QTimer warningCloser;
        // Started once the dialog is up, it checks every 10 ms for a modal QMessageBox, records
        // its text and closes it with Return, so a warning raised while keys are typed does not
        // stall the test.
        connect(&warningCloser, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                warnings << box->text();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        whenShown<TdlgTrimmingSearch>([&](TdlgTrimmingSearch *dialog) {
            // Renamed only after the dialog is up, so the window opened with the contains table
            // present and only the dialog's searches meet it missing.
            s.fixture.exec("ALTER TABLE MAS_STOCK_CONTAINS_M_PLUCODE RENAME TO MOVED_AWAY");
            for (QRadioButton *match : dialog->findChildren<QRadioButton *>())
                if (match->text() == u"Partial Match")
                    QTest::mouseClick(match, Qt::LeftButton);
            warningCloser.start(10);
            QLineEdit *text = dialog->findChild<QLineEdit *>();
            QTest::keyClicks(text, QStringLiteral("ZQK"));
            // Waits for the first warning. The key and the Backspace after it search twice more
            // and must add no further warning.
            QTest::qWaitFor([&] { return !warnings.isEmpty(); });
            QTest::keyClicks(text, QStringLiteral("1"));
            QTest::keyClick(text, Qt::Key_Backspace);
            const QAbstractItemModel *rows = dialog->findChild<QTableView *>()->model();
            for (int row = 0; row < rows->rowCount(); ++row)
                shown << rows->index(row, 0).data().toString().trimmed();
            warningCloser.stop();
            dialog->reject();
        });
        QTest::mouseClick(window->navigator().button(FileNavigator::Command::Search),
                          Qt::LeftButton);
        QCOMPARE(shown, (QStringList{"ZQK1", "ZQK2", "ZQK3"}));
        // Three searches on the same text change, one warning.
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(QStringLiteral("MAS_STOCK_CONTAINS_M_PLUCODE")),
                 qPrintable(warnings.first()));
    }

    // Leaving the mark-up field computes the price and profit; both are saved with the row.
    void priceRowFollowsItsMarkUp() {
        // Opens P1's price page, types a 50 percent mark-up and checks the price and profit
        // computed as the field is left, then the saved price.
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        // One L1 row at quantity 1, priced 10, over the seeded unit cost of 5.
        s.fixture.exec("INSERT INTO MAS_STOCK_PRICE (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_LEVEL, "
                       "M_QTY, M_OFQTY, M_PRICE) VALUES ('P1', 'P1', 'P1-P1', 'L1', 1, 1, 10)");
        {
            std::unique_ptr<TfrmStock> window = s.open();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            QVERIFY(window->table().locate({MAS_STOCK::M_PLULINKID}, {"P1-P1"}));
            window->showEditPage();
            window->subPages().setCurrentIndex(TfrmStock::Prices);
            auto *markUp = window->findChild<QLineEdit *>("priceMarkUp");
            markUp->setFocus();
            markUp->selectAll();
            QTest::keyClicks(markUp, "50");
            // Enter leaves the field: a 50 percent mark-up on cost 5 gives price 5 x 1.5 = 7.5 and
            // profit 7.5 - 5 = 2.5.
            QTest::keyClick(markUp, Qt::Key_Enter);
            Table &prices = window->module().prices();
            QCOMPARE(prices.number(MAS_STOCK_PRICE::M_PRICE), 7.5);
            QCOMPARE(prices.number(MAS_STOCK_PRICE::M_PROFIT), 2.5);
            // Posted on the price table directly; the block then ends, destroying the window
            // before the store is read.
            QVERIFY(prices.post());
        }
        // Read from the store after the window is gone, so it is the saved value, not the shown
        // one.
        QCOMPARE(s.fixture
                     .scalar("SELECT M_PRICE FROM MAS_STOCK_PRICE WHERE M_PLULINKID = "
                             "'P1-P1'")
                     .toDouble(),
                 7.5);
    }

    // A new unit cost typed on the edit page and posted recomputes every price row, and the
    // activity log names each row's own level.
    void unitCostChangeLogsEachLevel() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        // Two levels priced 10 at quantity 1, so a changed cost has two rows to recompute and log.
        for (const char *level : {"L1", "L2"})
            s.fixture.exec("INSERT INTO MAS_STOCK_PRICE (M_PLUCODE, M_LINKCODE, M_PLULINKID, "
                           "M_LEVEL, M_QTY, M_OFQTY, M_PRICE, M_MIX_MATCH) VALUES ('P1', 'P1', "
                           "'P1-P1', ?, 1, 1, 10, 'N')",
                           {level});
        QTemporaryDir logFolder;
        // Sends the activity log to a temporary folder. configure({}, nullptr) below switches it
        // back after the log is read and before the folder is removed at the end of the test.
        ActivityLog::configure({logFolder.path(), {}, QStringLiteral("000"), true}, nullptr);
        // Reads today's log file and keeps, from each line naming "->Price Level", the part after
        // its last " # ", which is the level.
        const auto logged = [] {
            QFile file(ActivityLog::filePathFor(ActivityLog::settings(), QDate::currentDate()));
            QStringList levels;
            if (file.open(QIODevice::ReadOnly)) {
                for (const QString &line : QString::fromLatin1(file.readAll()).split(u'\n')) {
                    if (line.contains(QStringLiteral("->Price Level")))
                        levels.append(line.section(QStringLiteral(" # "), -1).trimmed());
                }
            }
            return levels;
        };
        {
            std::unique_ptr<TfrmStock> window = s.open();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            QVERIFY(window->table().locate({MAS_STOCK::M_PLULINKID}, {"P1-P1"}));
            window->showEditPage();
            window->subPages().setCurrentIndex(TfrmStock::Prices);
            auto *unitCost = window->findChild<QLineEdit *>("unitCost");
            unitCost->setFocus();
            unitCost->selectAll();
            QTest::keyClicks(unitCost, "6");
            // Tab leaves the cost field before the window's Post saves the item.
            QTest::keyClick(unitCost, Qt::Key_Tab);
            QTest::mouseClick(window->navigator().button(FileNavigator::Command::Post),
                              Qt::LeftButton);
            QCOMPARE(window->table().state(), Table::State::Browse);
        }
        const QStringList levels = logged();
        ActivityLog::configure({}, nullptr);
        // Cost 6 against price 10 at quantity 1 gives profit 10 - 6 = 4, and both rows must hold
        // it.
        QCOMPARE(s.fixture.count("MAS_STOCK_PRICE", "M_PLULINKID = 'P1-P1' AND M_PROFIT = 4"), 2);
        // One log line per row, each naming its own level, in row order.
        QCOMPARE(levels, (QStringList{"L1", "L2"}));
    }

    // Every price row shows its level's description and total cost, not only the current one;
    // leading columns lock and unlock one at a time, never below none.
    void priceGridColumns() {
        // Checks the price grid's per-row level descriptions and total costs, the column lock
        // buttons, and that closing restores the host's menu tree.
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        // Quantity 2 makes the total cost differ from the unit cost: 5.00 x 2 = 10.00.
        for (const char *level : {"L1", "L2"})
            s.fixture.exec("INSERT INTO MAS_STOCK_PRICE (M_PLUCODE, M_LINKCODE, M_PLULINKID, "
                           "M_LEVEL, M_QTY, M_OFQTY, M_PRICE) VALUES ('P1', 'P1', 'P1-P1', ?, 2, "
                           "1, 10)",
                           {level});
        std::unique_ptr<TfrmStock> window = s.open();
        // The window is never shown; the price grid fills from the located item alone.
        QVERIFY(window->table().locate({MAS_STOCK::M_PLULINKID}, {"P1-P1"}));
        auto *grid = window->findChild<QWidget *>("priceGridPlace")->findChild<BrowseGrid *>();
        const QAbstractItemModel *rows = grid->model();
        QCOMPARE(rows->rowCount(), 2);
        // Row 1 is level L2; its description, "Staff", comes from the fixture's level table.
        QCOMPARE(rows->data(rows->index(1, 1)).toString(), QStringLiteral("Staff"));
        QCOMPARE(rows->data(rows->index(1, 2)).toString(), QStringLiteral("10.00")); // 5.00 x 2

        auto *lock = window->findChild<QPushButton *>("lockColumn");
        auto *unlock = window->findChild<QPushButton *>("unlockColumn");
        // Two locks freeze two columns; three unlocks starting from two stop at zero.
        lock->click();
        lock->click();
        QCOMPARE(grid->frozenColumnCount(), 2);
        for (int i = 0; i < 3; ++i)
            unlock->click();
        QCOMPARE(grid->frozenColumnCount(), 0);

        // The close must be accepted, and the host then reports its menu tree shown.
        QVERIFY(window->close()); // and the main window's menu tree is back
        QVERIFY(s.host->menuTreeShown);
    }

    void mixAndMatchIsOneOfFourValues_data() {
        // The number of Down presses, counted from "Every Required Qty", to reach the picked
        // entry.
        QTest::addColumn<int>("downs"); // from "Every Required Qty"
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("Once Only") << 1 << "Once Only"
                                   << "O" << QStringList();
        QTest::newRow("Continuously") << 2 << "Continuously"
                                      << "C" << QStringList();
        // The row's M_OFQTY is 3, for which "None" is refused: the message shows and "R" stays
        // stored.
        QTest::newRow("None on a row of 3")
            << 3 << "None"
            << "R"
            << QStringList{QStringLiteral(
                   "Mix & Match Define Denied !\r\nDefault value set to Every Required Qty.")};
    }

    // A stored "R" shows as "Every Required Qty" in the grid and the details; the value picked
    // by keys is the one stored.
    void mixAndMatchIsOneOfFourValues() {
        QFETCH(int, downs);
        QFETCH(QString, picked);
        QFETCH(QString, stored);
        QFETCH(QStringList, messages);
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        s.fixture.exec("INSERT INTO MAS_STOCK_PRICE (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_LEVEL, "
                       "M_QTY, M_OFQTY, M_PRICE, M_MIX_MATCH) VALUES ('P1', 'P1', 'P1-P1', 'L1', "
                       "1, 3, 10, 'R')");
        std::unique_ptr<TfrmStock> window = s.open();
        QVERIFY(showPricesOfP1(*window));
        const BrowseGrid &grid = priceGrid(*window);
        int column = 0;
        // Finds the mix-and-match column by its field rather than a fixed index.
        while (grid.columns().at(column).field != MAS_STOCK_PRICE::M_MIX_MATCH)
            ++column;
        QCOMPARE(grid.model()->index(0, column).data().toString(),
                 QStringLiteral("Every Required Qty"));
        auto *mixMatch = window->findChild<QComboBox *>("priceMixMatch");
        QVERIFY(mixMatch);
        QCOMPARE(mixMatch->currentText(), QStringLiteral("Every Required Qty"));
        mixMatch->setFocus();
        // Each Down moves one entry along from "Every Required Qty".
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(mixMatch, Qt::Key_Down);
        QCOMPARE(mixMatch->currentText(), picked);
        // Posts through the price panel's navigator; any refusal comes back through the host's
        // recorded messages.
        QTest::mouseClick(pricePanel(*window)->navigator().button(FileNavigator::Command::Post),
                          Qt::LeftButton);
        QCOMPARE(s.host->scripted.texts(), messages);
        QCOMPARE(s.fixture
                     .scalar("SELECT M_MIX_MATCH FROM MAS_STOCK_PRICE WHERE M_PLULINKID = "
                             "'P1-P1'")
                     .toString(),
                 stored);
    }

    // A price row being inserted shows in "Pricing Details" what the grid shows: the level's
    // description, the total cost and the price after tax; saved without tax, it stores a tax
    // amount of 0 and "F" for tax inclusive.
    void newPriceRowShowsAndStoresItsValues() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        std::unique_ptr<TfrmStock> window = s.open();
        QVERIFY(showPricesOfP1(*window));
        // L1, typed into the new row's level picker, must stay as typed.
        LookupComboBox *level = startPriceRow(*window, "L1");
        QCOMPARE(level->currentText(), QStringLiteral("L1"));
        auto *selling = window->findChild<QLineEdit *>("priceSelling");
        selling->setFocus();
        selling->selectAll();
        QTest::keyClicks(selling, "12");
        // Tab leaves the selling field, so the row's derived fields are computed while it is still
        // being inserted.
        QTest::keyClick(selling, Qt::Key_Tab);
        Table &prices = window->module().prices();
        QCOMPARE(prices.state(), Table::State::Insert);
        const auto shown = [&window](const char *name) {
            return window->findChild<QLineEdit *>(name)->text();
        };
        // L1's description comes from the fixture. The total cost is the seeded 5.00, and with no
        // tax the price after tax equals the 12 typed.
        QCOMPARE(shown("priceLevelDescription"), QStringLiteral("Retail"));
        QCOMPARE(shown("priceTotalCost"), QStringLiteral("5.00"));
        QCOMPARE(shown("priceAfterTax"), QStringLiteral("12.00"));
        QTest::mouseClick(pricePanel(*window)->navigator().button(FileNavigator::Command::Post),
                          Qt::LeftButton);
        QCOMPARE(prices.state(), Table::State::Browse);
        QCOMPARE(s.fixture
                     .scalar("SELECT M_TAX_INCLUSIVE FROM MAS_STOCK_PRICE WHERE "
                             "M_PLULINKID = 'P1-P1'")
                     .toString(),
                 QStringLiteral("F"));
        const QVariant taxAmount =
            s.fixture.scalar("SELECT M_TAX_AMT FROM MAS_STOCK_PRICE WHERE M_PLULINKID = 'P1-P1'");
        QVERIFY(!taxAmount.isNull());
        QCOMPARE(taxAmount.toDouble(), 0.0);
    }

    // A price another workstation changes shows in the open window by itself, on the price row
    // and in the grid of price rows.
    void othersPriceChangeShows_data() { TestStore::addDialectRows(); }
    // Changes a price from outside the open window and waits for both the price row and the price
    // grid to show it.
    void othersPriceChangeShows() {
        QFETCH(SqlDialect, dialect);
        Session s(dialect);
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        // Priced 9.79, so the row and the grid have a distinct text before the change to 9.99.
        s.fixture.exec("INSERT INTO MAS_STOCK_PRICE (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_LEVEL, "
                       "M_QTY, M_OFQTY, M_PRICE) VALUES ('P1', 'P1', 'P1-P1', 'L1', 1, 1, 9.79)");
        std::unique_ptr<TfrmStock> window = s.open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(window->table().locate({MAS_STOCK::M_PLULINKID}, {"P1-P1"}));
        window->showEditPage();
        window->subPages().setCurrentIndex(TfrmStock::Prices);
        Table &prices = window->module().prices();
        QCOMPARE(prices.number(MAS_STOCK_PRICE::M_PRICE), 9.79);
        const QAbstractItemModel &rows = *priceGrid(*window).model();
        // The first row's texts over every column, so the check does not depend on where the price
        // column sits.
        const auto shownPrices = [&rows] {
            QStringList shown;
            for (int column = 0; column < rows.columnCount(); ++column)
                shown.append(rows.index(0, column).data().toString());
            return shown;
        };
        QVERIFY2(shownPrices().contains(QStringLiteral("9.79")),
                 qPrintable(shownPrices().join('|')));
        // Written through the fixture, not the window; the window must pick it up by itself within
        // 15 seconds.
        s.fixture.exec("UPDATE MAS_STOCK_PRICE SET M_PRICE = 9.99 WHERE M_PLULINKID = 'P1-P1'");
        QTRY_COMPARE_WITH_TIMEOUT(prices.number(MAS_STOCK_PRICE::M_PRICE), 9.99, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(shownPrices().contains(QStringLiteral("9.99")), 15000);
        // The refresh must not move the item off P1.
        QCOMPARE(window->table().text(MAS_STOCK::M_PLULINKID), QStringLiteral("P1-P1"));
    }

    // The first price row of an item, typed while another workstation saves another item, stays
    // as typed and goes in when posted; the other's change shows after it.
    void firstPriceRowOutlivesAnothersSave_data() { TestStore::addDialectRows(); }
    // Starts P1's first price row, lets an outside change to P2 arrive mid-typing, then posts and
    // waits for the held change to be applied.
    void firstPriceRowOutlivesAnothersSave() {
        QFETCH(SqlDialect, dialect);
        Session s(dialect);
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        std::unique_ptr<TfrmStock> window = s.open();
        QVERIFY(showPricesOfP1(*window));
        LookupComboBox *level = startPriceRow(*window, "L1");
        auto *selling = window->findChild<QLineEdit *>("priceSelling");
        selling->setFocus();
        selling->selectAll();
        // No Tab: the typed 12 stays in the editor, not yet left, while the outside change
        // arrives.
        QTest::keyClicks(selling, "12");

        // A change to another item, made from outside the window.
        s.fixture.exec("UPDATE MAS_STOCK SET M_DESC = 'Pear juice' WHERE M_PLUCODE = 'P2'");
        auto *live = window->findChild<LiveRefresh *>();
        // The window's LiveRefresh holds the change back. The insert state, the typed price and
        // the level must all survive it.
        QTRY_VERIFY_WITH_TIMEOUT(live->isHoldingChanges(), 15000);
        Table &prices = window->module().prices();
        QCOMPARE(prices.state(), Table::State::Insert);
        QCOMPARE(selling->text(), QStringLiteral("12"));
        QCOMPARE(level->currentText(), QStringLiteral("L1"));

        QTest::mouseClick(pricePanel(*window)->navigator().button(FileNavigator::Command::Post),
                          Qt::LeftButton);
        // No message of any kind on post; the joined texts show in the failure if one appears.
        QVERIFY2(s.host->scripted.entries().isEmpty(),
                 qPrintable(s.host->scripted.texts().join('|')));
        QCOMPARE(prices.state(), Table::State::Browse);
        QCOMPARE(s.fixture
                     .scalar("SELECT M_PRICE FROM MAS_STOCK_PRICE WHERE M_PLULINKID = 'P1-P1' "
                             "AND M_LEVEL = 'L1'")
                     .toDouble(),
                 12.0);
        // After the post the held change is let through.
        QTRY_VERIFY_WITH_TIMEOUT(!live->isHoldingChanges(), 15000);
        QCOMPARE(window->table().text(MAS_STOCK::M_PLULINKID), QStringLiteral("P1-P1"));
    }

    // The supplier grid shows each row's memo; the re-order page shows its levels in the
    // quantity picture.
    void supplierMemoAndReorderQuantitiesShow() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        // Picture "0.0", so 7.5 shows with its one decimal instead of being rounded.
        s.host->config.pictures.quantity = NumberPicture::fromPicture(QStringLiteral("0.0"));
        // The supplier row and the re-order row are keyed on P1's link id, with a normal level of
        // 7.5 to read back.
        s.fixture.exec("INSERT INTO MAS_STOCK_SUPP (M_PLUCODE, M_LINKCODE, M_PLULINKID, "
                       "M_SUPPLIER, M_MEMO) VALUES ('P1', 'P1', 'P1-P1', 'SUP1', 'Ring first')");
        s.fixture.exec("INSERT INTO MAS_STOCK_REORD (M_PLULINKID, M_STORE, M_ORDQTY, M_NORMLEVL) "
                       "VALUES ('P1-P1', 'S001', 3, 7.5)");
        std::unique_ptr<TfrmStock> window = s.open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(window->table().locate({MAS_STOCK::M_PLULINKID}, {"P1-P1"}));
        window->showEditPage();
        // Returns the first row's text in the column titled title of the grid under place, or a
        // text naming the missing column, so a failed comparison says which one.
        const auto cell = [&window](const char *place, const QString &title) {
            auto *grid = window->findChild<QWidget *>(place)->findChild<BrowseGrid *>();
            for (int column = 0; column < grid->columns().size(); ++column) {
                if (grid->columns().at(column).title == title)
                    return grid->model()->index(0, column).data().toString();
            }
            return QStringLiteral("no column %1").arg(title);
        };
        window->subPages().setCurrentIndex(TfrmStock::Suppliers);
        QCOMPARE(cell("supplierGridPlace", "Memo"), QStringLiteral("Ring first"));
        window->subPages().setCurrentIndex(TfrmStock::Reorder);
        QCOMPARE(cell("reorderGridPlace", "Normal Order"), QStringLiteral("7.5"));
        const QList<QLineEdit *> normal =
            window->findChild<QWidget *>("reorderRow")->findChildren<QLineEdit *>();
        QString normalShown;
        for (QLineEdit *edit : normal) {
            // The re-order row's edits carry their column in a "field" property; the one for
            // M_NORMLEVL is read.
            if (edit->property("field").toString() == u"M_NORMLEVL")
                normalShown = edit->text();
        }
        QCOMPARE(normalShown, QStringLiteral("7.5"));
    }

    // A brand-linked user's grid and filter bar: only his brand's two items, the category and type
    // boxes disabled, and the brand box unable to widen the list.
    void linkedUserSeesOnlyHisBrand() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        s.host->link = LinkFilter::build(LinkFilter::Brand, {"B1"});
        std::unique_ptr<TfrmStock> window = s.open();
        // B1 holds P1 and P3.
        QCOMPARE(window->table().recordCount(), 2);
        QVERIFY(!window->findChild<QCheckBox *>("filterCategory")->isEnabled());
        QVERIFY(!window->findChild<QCheckBox *>("filterType")->isEnabled());
        // His own brand narrows nothing further; unticking gives back his brands, not all.
        filterBy(*window, QStringLiteral("filterBrand"), QStringLiteral("B1"));
        QCOMPARE(window->table().recordCount(), 2);
        window->findChild<QCheckBox *>("filterBrand")->setChecked(false);
        QCOMPARE(window->table().recordCount(), 2);
    }

    // Whatever boxes of the filter bar are ticked, alone or two together, a brand-linked user's
    // grid holds only items of his brands: the bar narrows his list, never widens it.
    void filterBarNeverWidensTheLinkFilter_data() {
        // Each row's ticks list box names and codes in pairs, applied in order through filterBy.
        QTest::addColumn<QString>("linkedBrand");
        QTest::addColumn<QStringList>("ticks"); // box and code, pairwise
        QTest::addColumn<QStringList>("shown");
        using L = QStringList;
        // Linked to B1 the candidates are P1 (C2, G1, D2, NM) and P3 (C1, G2, D1, CP), from the
        // classes table in the test and the seeded types.
        QTest::newRow("brand") << "B1" << L{"filterBrand", "B1"} << L{"P1", "P3"};
        QTest::newRow("category") << "B1" << L{"filterCategory", "C1"} << L{"P3"};
        QTest::newRow("group") << "B1" << L{"filterGroup", "G1"} << L{"P1"};
        QTest::newRow("department") << "B1" << L{"filterDepartment", "D1"} << L{"P3"};
        QTest::newRow("type CP") << "B1" << L{"filterType", "CP - Countable Package"} << L{"P3"};
        QTest::newRow("type NM") << "B1" << L{"filterType", "NM - Normal Item"} << L{"P1"};
        // No B1 item is both C1 and G1, so the list is empty.
        QTest::newRow("category and group")
            << "B1" << L{"filterCategory", "C1", "filterGroup", "G1"} << L{};
        QTest::newRow("group and type")
            << "B1" << L{"filterGroup", "G1", "filterType", "NM - Normal Item"} << L{"P1"};
        QTest::newRow("not linked: category")
            << "" << L{"filterCategory", "C1"} << L{"P2", "P3", "P4"};
        // Unlinked, G1 and NM match P1 and P4; P2 is G1 but CP.
        QTest::newRow("not linked: group and type")
            << "" << L{"filterGroup", "G1", "filterType", "NM - Normal Item"} << L{"P1", "P4"};
    }
    void filterBarNeverWidensTheLinkFilter() {
        QFETCH(QString, linkedBrand);
        QFETCH(QStringList, ticks);
        QFETCH(QStringList, shown);
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        // Codes are the table name's fifth letter and a number: MAS_CATEGORY gives C1 and C2,
        // MAS_GROUP G1 and G2, MAS_DEPARTMENT D1 and D2.
        for (const char *table : {"MAS_CATEGORY", "MAS_GROUP", "MAS_DEPARTMENT"})
            for (const char *number : {"1", "2"})
                s.fixture.exec(
                    QStringLiteral("INSERT INTO %1 (M_CODE, M_DESC) VALUES (?, ?)")
                        .arg(QLatin1String(table)),
                    {QLatin1String(table).mid(4, 1) + QLatin1String(number), QLatin1String(table)});
        // Categories, groups and departments crossed with the brands.
        const char *classes[][4] = {{"P1", "C2", "G1", "D2"},
                                    {"P2", "C1", "G1", "D1"},
                                    {"P3", "C1", "G2", "D1"},
                                    {"P4", "C1", "G1", "D2"}};
        for (const auto &item : classes)
            s.fixture.exec("UPDATE MAS_STOCK SET M_CATEGORY = ?, M_GROUP = ?, M_DEPARTMENT = ? "
                           "WHERE M_PLUCODE = ?",
                           {item[1], item[2], item[3], item[0]});
        if (!linkedBrand.isEmpty())
            s.host->link = LinkFilter::build(LinkFilter::Brand, {linkedBrand});
        std::unique_ptr<TfrmStock> window = s.open();
        // ticks is read in pairs; an odd trailing entry is ignored.
        for (qsizetype i = 0; i + 1 < ticks.size(); i += 2)
            filterBy(*window, ticks.at(i), ticks.at(i + 1));
        QStringList listed;
        Table &items = window->table();
        // Walks the table from its first row. The isEmpty check ends the loop at once when the
        // filters leave no rows.
        for (bool row = items.first(); row && !items.isEmpty(); row = items.next())
            listed << items.text(MAS_STOCK::M_PLUCODE);
        QCOMPARE(listed, shown);
    }

    // A user whose link kind has no codes behind it is linked to nothing: he sees every item,
    // may use every box of the filter bar, and saves items of any brand.
    void linkKindWithoutCodesRestrictsNothing() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        // A Brand link built from an empty code list.
        s.host->link = LinkFilter::build(LinkFilter::Brand, {});
        std::unique_ptr<TfrmStock> window = s.open();
        QCOMPARE(window->table().recordCount(), 4);
        for (const char *box :
             {"filterBrand", "filterCategory", "filterGroup", "filterDepartment", "filterType"})
            QVERIFY2(window->findChild<QCheckBox *>(box)->isEnabled(), box);
        QVERIFY(window->table().locate({MAS_STOCK::M_PLUCODE}, {QStringLiteral("P4")}));
        QVERIFY(window->table().edit());
        window->table().setValue(MAS_STOCK::M_DESC, QStringLiteral("Tape in a quoted brand"));
        // The result is kept and checked after the messages, so a refusal's text shows in the
        // failure first.
        const bool posted = window->table().post();
        QCOMPARE(s.host->scripted.texts(), QStringList());
        QVERIFY(posted);
        QCOMPARE(s.fixture.scalar("SELECT M_DESC FROM MAS_STOCK WHERE M_PLUCODE = 'P4'").toString(),
                 QStringLiteral("Tape in a quoted brand"));
    }

    // A brand-linked user's additional-barcode search lists the barcodes of that brand's items,
    // each with its item's code and description; it searches by barcode or link id only.
    void barcodeSearchShowsTheLinkedItemsOnly() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        // P1 is brand B1 and P2 is B2, so only the first barcode belongs to the linked brand.
        for (const auto &[barcode, item] :
             {std::pair{"9000001", "P1-P1"}, std::pair{"9000002", "P2-P2"}})
            s.fixture.exec("INSERT INTO MAS_STOCK_BARCODE (M_PLULINKID, M_BARCODE) VALUES (?, ?)",
                           {item, barcode});
        s.host->link = LinkFilter::build(LinkFilter::Brand, {QStringLiteral("B1")});
        std::unique_ptr<TfrmStock> window = s.open();
        window->show();
        QStringList listed;
        int searchByCount = 0;
        whenShown<TdlgTrimmingSearch>([&](TdlgTrimmingSearch *dialog) {
            const QAbstractItemModel *rows = dialog->findChild<QTableView *>()->model();
            for (int row = 0; row < rows->rowCount(); ++row) {
                QStringList cells;
                // Columns 0, 2 and 3 hold the barcode, the item's code and its description, joined
                // with "|".
                for (int column : {0, 2, 3})
                    cells << rows->index(row, column).data().toString().trimmed();
                listed << cells.join(u'|');
            }
            searchByCount = dialog->findChild<QComboBox *>()->count();
            dialog->reject();
        });
        QAction *search = nullptr;
        // Takes the first action captioned "S.Barcode" among the window's actions.
        for (QAction *action : window->findChildren<QAction *>()) {
            if (!search && action->text() == QStringLiteral("S.Barcode"))
                search = action;
        }
        QVERIFY(search);
        search->trigger();
        // Two Search By choices, by barcode or link id.
        QCOMPARE(searchByCount, 2);
        QCOMPARE(listed, QStringList{"9000001|P1|Zebra crossing tape"});
    }

    // The item's quantities take as many characters as their fields allow, typed in full, and
    // store what was typed; a key beyond that is not taken.
    void quantitiesTakeTheirFieldsWidth_data() {
        // The object name of the edit on the Information page, and the MAS_STOCK column it stores
        // to.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        // Each typed text is one character longer than its field takes. The stored value is the
        // text without its last character: "987654" keeps "98765", stored as 98765.
        QTest::newRow("Reord Level") << "reorderLevel"
                                     << "M_ORDQTY"
                                     << "987654" << 98765.0;
        QTest::newRow("Normal Order") << "normalOrder"
                                      << "M_NORMLEVEL"
                                      << "876543" << 87654.0;
        QTest::newRow("Min Level") << "minLevel"
                                   << "M_MINLEVEL"
                                   << "765432" << 76543.0;
        QTest::newRow("Max Level") << "maxLevel"
                                   << "M_MAXLEVEL"
                                   << "654321" << 65432.0;
        // # Rcpt Print takes one character, so "98" stores 9.
        QTest::newRow("# Rcpt Print") << "receiptPrint"
                                      << "M_NO_RECEIPT"
                                      << "98" << 9.0;
        QTest::newRow("Qty Per Rcpt") << "qtyPerReceipt"
                                      << "M_QTY_PER_RCPT"
                                      << "98765432" << 9876543.0;
    }
    void quantitiesTakeTheirFieldsWidth() {
        QFETCH(QString, field);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        std::unique_ptr<TfrmStock> window = s.open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(window->table().locate({MAS_STOCK::M_PLUCODE}, {QStringLiteral("P1")}));
        window->showEditPage();
        window->subPages().setCurrentIndex(TfrmStock::Information);
        QVERIFY(window->table().edit());
        auto *edit = window->findChild<QLineEdit *>(field);
        QVERIFY(edit && edit->isVisible());
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), typed.left(typed.size() - 1));
        // Tab leaves the field so its text reaches the record before the post.
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(window->table().post());
        QCOMPARE(
            s.fixture
                .scalar(
                    QStringLiteral("SELECT %1 FROM MAS_STOCK WHERE M_PLUCODE = 'P1'").arg(column))
                .toDouble(),
            stored);
    }

    // Five characters are what is typed: a stored quantity shows whole, by the quantity
    // picture, inside its box, and typing never lengthens it.
    void storedQuantitiesShowWhole() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        // With three decimals 123456 shows as "123456.000", ten characters, more than can be typed
        // into the field.
        s.host->config.pictures.quantity = NumberPicture::fromPicture(QStringLiteral("0.000"));
        s.fixture.exec("UPDATE MAS_STOCK SET M_ORDQTY = 123456, M_NORMLEVEL = 1000, "
                       "M_MINLEVEL = 6, M_MAXLEVEL = 12 WHERE M_PLUCODE = 'P1'");
        std::unique_ptr<TfrmStock> window = s.open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(window->table().locate({MAS_STOCK::M_PLUCODE}, {QStringLiteral("P1")}));
        window->showEditPage();
        window->subPages().setCurrentIndex(TfrmStock::Information);
        const std::pair<const char *, const char *> quantities[] = {{"reorderLevel", "123456.000"},
                                                                    {"normalOrder", "1000.000"},
                                                                    {"minLevel", "6.000"},
                                                                    {"maxLevel", "12.000"}};
        for (const auto &[name, text] : quantities) {
            auto *edit = window->findChild<QLineEdit *>(name);
            QVERIFY(edit && edit->isVisible());
            QCOMPARE(edit->text(), QLatin1String(text));
            // The shown text's width must fit within the room textRoom reports for the edit, so no
            // digit is cut off.
            QVERIFY2(edit->fontMetrics().horizontalAdvance(edit->text()) <= textRoom(*edit), name);
        }
        QVERIFY(window->table().edit());
        auto *reorder = window->findChild<QLineEdit *>("reorderLevel");
        reorder->setFocus();
        // Cursor at the end: a 7 added to the full text is refused. After Backspace drops the last
        // 0, the 7 takes its place.
        reorder->end(false);
        QTest::keyClicks(reorder, QStringLiteral("7"));
        QCOMPARE(reorder->text(), QStringLiteral("123456.000"));
        QTest::keyClick(reorder, Qt::Key_Backspace);
        QTest::keyClicks(reorder, QStringLiteral("7"));
        QCOMPARE(reorder->text(), QStringLiteral("123456.007"));
        // Cancel drops the edit, so nothing is stored.
        window->table().cancel();
    }

    // Opens windows with rights removed from the host and checks which sub-pages show and which
    // one is current.
    void pagesFollowRights() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        s.host->rights.remove(QStringLiteral("STKPRI"));
        std::unique_ptr<TfrmStock> window = s.open();
        QVERIFY(!window->subPages().isTabVisible(TfrmStock::Prices));
        QVERIFY(window->subPages().isTabVisible(TfrmStock::Information));
        QVERIFY(!window->subPages().isTabVisible(TfrmStock::ShelfTags));
        // Rights are taken from the host between opens. Only windows opened afterwards are checked
        // for the change.
        s.host->rights.remove(QStringLiteral("STKINF"));
        std::unique_ptr<TfrmStock> withoutInformation = s.open();
        // With both Prices and Information hidden, the edit page opens on Suppliers.
        QCOMPARE(withoutInformation->subPages().currentIndex(), int(TfrmStock::Suppliers));
    }

    // What each switch hides, by the names of the controls (a price grid column as "column:"
    // and its field).
    void hidingSwitchHidesItsControls_data() {
        // keys: the switches set to "T"; controls: the object names, or "column:" plus field, that
        // must become hidden.
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("controls");
        using L = QStringList;
        // Each row names one switch, used as the row's name, and the controls it hides.
        const auto row = [](const char *key, const QStringList &controls) {
            QTest::newRow(key) << QStringList{QString::fromLatin1(key)} << controls;
        };
        row("DISABLE_DISCOUNTABLE", L{"discountable"});
        row("DISABLE_ACTIVE_STOCK", L{"activeStock"});
        row("DISABLE_PROMPT_SP", L{"promptSalesperson"});
        row("DISABLE_BELOW_COST", L{"belowCost"});
        row("DISABLE_SN_TRACKING", L{"serialNumberTracking"});
        row("DISABLE_SHORT_DESC", L{"shortDescriptionLabel", "shortDescription"});
        row("DISABLE_SHELF", L{"shelfLabel", "shelf", "shelfMaintenance"});
        row("DISABLE_TAX_SYSTEM",
            L{"tax1", "tax2", "tax3", "tax4", "tax1Text", "tax2Text", "tax3Text", "tax4Text"});
        row("DISABLE_COMMISSION", L{"commissionLabel", "commission", "commissionKind"});
        row("DISABLE_RCPT_PRINT", L{"receiptPrintLabel", "receiptPrint"});
        row("DISABLE_QTY_PER_RCPT", L{"qtyPerReceiptLabel", "qtyPerReceipt"});
        row("DISABLE_EXPIRY_DATE", L{"expiryDateLabel", "expiryDate"});
        row("DISABLE_REORDER_LEVEL", L{"reorderLevelLabel", "reorderLevel"});
        row("DISABLE_NORMAL_ORDER", L{"normalOrderLabel", "normalOrder"});
        row("DISABLE_MIN_LEVEL", L{"minLevelLabel", "minLevel"});
        row("DISABLE_MAX_LEVEL", L{"maxLevelLabel", "maxLevel"});
        row("DISABLE_BRAND", L{"brandLabel", "brand", "brandWide"});
        row("DISABLE_CATEGORY", L{"categoryLabel", "category", "categoryWide"});
        row("DISABLE_GROUP", L{"groupLabel", "group", "groupWide"});
        row("DISABLE_DEPARTMENT", L{"departmentLabel", "department", "departmentWide"});
        row("DISABLE_UOM", L{"uomLabel", "uom", "uomWide"});
        row("DISABLE_POINT_GIVEN", L{"pointGivenLabel", "pointGiven"});
        row("DISABLE_POINT_REDEEM", L{"pointRedeemLabel", "pointRedeem"});
        row("DISABLE_QTY",
            L{"priceQtyLabel", "priceQty", "priceOfQtyLabel", "priceOfQty", "priceMixMatchLabel",
              "priceMixMatch", "column:M_QTY", "column:M_OFQTY", "column:M_MIX_MATCH"});
        row("DISABLE_PROFIT", L{"priceProfitLabel", "priceProfit", "priceMarkUpLabel",
                                "priceMarkUp", "priceMarkDownLabel", "priceMarkDown",
                                "column:M_PROFIT", "column:M_MARKUP", "column:M_MARKDOWN"});
        const L dateOffer{"priceDateActive",   "priceDateFromLabel", "priceDateFrom",
                          "priceDateToLabel",  "priceDateTo",        "column:M_DATEACTIVE",
                          "column:M_DATEFROM", "column:M_DATETO"};
        const L timeOffer{"priceTimeActive",   "priceTimeFromLabel", "priceTimeFrom",
                          "priceTimeToLabel",  "priceTimeTo",        "column:M_TIMEACTIVE",
                          "column:M_TIMEFROM", "column:M_TIMETO"};
        row("DISABLE_DATE_OFFER", dateOffer);
        row("DISABLE_TIME_OFFER", timeOffer);
        // Both offers off also hide the discount and offer controls, which neither switch hides on
        // its own.
        QTest::newRow("both offers")
            << QStringList{"DISABLE_DATE_OFFER", "DISABLE_TIME_OFFER"}
            << dateOffer + timeOffer + L{"priceDiscountPercentLabel", "priceDiscountPercent",
                                         "priceDiscountAmountLabel",  "priceDiscountAmount",
                                         "priceOfferLabel",           "priceOffer",
                                         "column:M_DISCPERC",         "column:M_DISCAMT",
                                         "column:M_DISCPRICE"};
    }

    // Each switch hides exactly the controls it names: no more, and none that does not exist.
    void hidingSwitchHidesItsControls() {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, controls);
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        // Named widgets hidden in their own right; isHidden, unlike isVisible, does not depend on
        // whether the window is shown.
        const auto hiddenOf = [](TfrmStock &window) {
            QSet<QString> hidden;
            for (QWidget *widget : window.findChildren<QWidget *>()) {
                if (widget->isHidden() && !widget->objectName().isEmpty())
                    hidden.insert(widget->objectName());
            }
            return hidden;
        };
        // The switches that show S/N tracking, attribute and size at all are on.
        s.setSetup(QStringLiteral("SERIAL_NUMBER"), QStringLiteral("T"));
        s.setSetup(QStringLiteral("ATTRIBUTE_SIZE"), QStringLiteral("T"));
        // Baseline from a window opened with only the two enabling switches; that window is
        // destroyed at the end of the statement.
        const QSet<QString> before = hiddenOf(*s.open());
        for (const QString &key : keys)
            s.setSetup(key, QStringLiteral("T"));
        std::unique_ptr<TfrmStock> switched = s.open();
        QSet<QString> after = hiddenOf(*switched);
        QSet<QString> expected;
        for (const QString &control : controls)
            expected.insert(control);
        // The price grid's columns count as "column:" and their field.
        const BrowseGrid &prices = priceGrid(*switched);
        // Hidden price columns are added to after only, so any hidden column the row does not name
        // fails the comparison.
        for (int column = 0; column < prices.columns().size(); ++column) {
            if (prices.isColumnHidden(column))
                after.insert(QStringLiteral("column:") + prices.columns().at(column).field);
        }
        // The newly hidden must equal what the row names, and nothing it names may already be
        // hidden without the switch.
        QCOMPARE(after - before, expected - before);
        QVERIFY(!before.intersects(expected));
    }

    // With S/N tracking on for the store and for P1, changing the item's type on the record
    // disables or enables the tracking box.
    void serialNumberFollowsTheType() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        s.setSetup(QStringLiteral("SERIAL_NUMBER"), QStringLiteral("T"));
        s.fixture.exec("UPDATE MAS_STOCK SET M_SN = 'T' WHERE M_PLUCODE = 'P1'");
        std::unique_ptr<TfrmStock> window = s.open();
        Table &item = window->table();
        QVERIFY(item.locate({MAS_STOCK::M_PLULINKID}, {"P1-P1"}));
        QVERIFY(item.edit());
        // An SI item loses S/N tracking: the box is disabled and the field is set to "F". CP
        // enables the box again.
        item.setValue(MAS_STOCK::M_TYPE, QStringLiteral("SI"));
        auto *serialNumber = window->findChild<QCheckBox *>("serialNumberTracking");
        QVERIFY(!serialNumber->isEnabled());
        QCOMPARE(item.text(MAS_STOCK::M_SN), QStringLiteral("F"));
        item.setValue(MAS_STOCK::M_TYPE, QStringLiteral("CP"));
        QVERIFY(serialNumber->isEnabled());
        QVERIFY(item.cancel());
    }

    // With ENABLE_LINKAGE_ENTRY "F" a brand can only be picked, never typed.
    void linkagePickersTakeNoTypedKeys() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        s.host->config.general.enableLinkageEntry = QStringLiteral("F");
        std::unique_ptr<TfrmStock> window = s.open();
        QVERIFY(window->table().locate({MAS_STOCK::M_PLULINKID}, {"P1-P1"}));
        auto *brand = window->findChild<LookupComboBox *>("brand");
        // Neither a Down key nor typed keys may start an edit or change the stored B1.
        QTest::keyClick(brand, Qt::Key_Down);
        QTest::keyClicks(brand, "B2");
        QCOMPARE(window->table().state(), Table::State::Browse);
        QCOMPARE(window->table().text(MAS_STOCK::M_BRAND), QStringLiteral("B1"));
    }

    // The narrow linkage pickers list their codes in code order, whatever order they were
    // stored in.
    void linkagePickersListByCode() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        // A9 is inserted after the seeded brands, yet must list first.
        s.fixture.exec("INSERT INTO MAS_BRAND (M_CODE, M_DESC) VALUES ('A9', 'Zulu')");
        std::unique_ptr<TfrmStock> window = s.open();
        window->showEditPage();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *brand = window->findChild<LookupComboBox *>("brand");
        // The popup is opened as a clerk would before its entries are read; empty entries are
        // dropped before comparing.
        brand->showPopup();
        QStringList codes;
        for (int row = 0; row < brand->count(); ++row)
            codes << brand->itemText(row);
        brand->hidePopup();
        codes.removeAll(QString());
        QCOMPARE(codes, (QStringList{"A9", "B1", "B2", "O'B%"}));
    }

    // The browse grid's column menu: its checkable entries, and a ticked or unticked column saved
    // to Setup.ini and kept by new windows.
    void columnChoiceIsKept() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        std::unique_ptr<TfrmStock> window = s.open();
        QAction *barcode = nullptr;
        QStringList entries;
        // Collects every checkable entry of every menu in order, keeping the last one captioned
        // Barcode.
        for (QMenu *menu : window->findChildren<QMenu *>()) {
            for (QAction *entry : menu->actions()) {
                if (!entry->isCheckable())
                    continue;
                entries << entry->text();
                if (entry->text() == QLatin1String("Barcode"))
                    barcode = entry;
            }
        }
        QCOMPARE(entries, (QStringList{"Plu Code", "Description", "Other Description",
                                       "Short Description", "Attribute", "Size", "Type", "Barcode",
                                       "ALU", "Brand", "Category", "Group", "Department",
                                       "Stock Pack", "Order Cost", "Unit Cost", "Promotion"}));
        QVERIFY(barcode);
        barcode->trigger(); // unticks it
        const IniFile setup(QDir(s.fixture.store.folder()).filePath(QStringLiteral("Setup.ini")));
        // The choice is saved under STOCK_MODULE_VISIBLE: Barcode1 becomes 0 while PLUCode1 stays
        // 1.
        QCOMPARE(setup.value("STOCK_MODULE_VISIBLE", "Barcode1"), QStringLiteral("0"));
        QCOMPARE(setup.value("STOCK_MODULE_VISIBLE", "PLUCode1"), QStringLiteral("1"));
        QVERIFY(window->browseGrid().isColumnHidden(7));
        // A new window reads the saved choice and hides column 7 as well.
        QVERIFY(s.open()->browseGrid().isColumnHidden(7));
        // "Group" stands before "Department" in the menu and still shows the group column.
        QAction *group = nullptr;
        for (QMenu *menu : window->findChildren<QMenu *>()) {
            // Keeps the last checkable entry captioned Group; it starts unticked.
            for (QAction *entry : menu->actions())
                group = entry->isCheckable() && entry->text() == u"Group" ? entry : group;
        }
        group->trigger(); // ticks it
        QVERIFY(!window->browseGrid().isColumnHidden(12));
        QVERIFY(window->browseGrid().isColumnHidden(11));
        QCOMPARE(IniFile(QDir(s.fixture.store.folder()).filePath(QStringLiteral("Setup.ini")))
                     .value("STOCK_MODULE_VISIBLE", "Group1"),
                 QStringLiteral("1"));
        // Attribute and size show only where the chain keeps such items.
        QVERIFY(window->browseGrid().isColumnHidden(4));
        s.setSetup(QStringLiteral("ATTRIBUTE_SIZE"), QStringLiteral("T"));
        // Setting ATTRIBUTE_SIZE to "T" brings column 4 back in a new window.
        QVERIFY(!s.open()->browseGrid().isColumnHidden(4));
    }

    // With "press edit to change detail" the header, page 1, the price row and the costs are
    // locked until an edit starts, and again once it ends.
    void detailWaitsForAnEdit() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        s.setSetup("PRESS_EDIT_TO_CHANGE_DETAIL", "T");
        std::unique_ptr<TfrmStock> window = s.open();
        // Names of the three controls that are enabled relative to the window; isEnabledTo ignores
        // whether the window itself is shown.
        const auto unlocked = [&window] {
            QStringList enabled;
            for (const char *name : {"description", "unitCost", "pricingDetailsPanel"})
                if (window->findChild<QWidget *>(name)->isEnabledTo(window.get()))
                    enabled << QString::fromLatin1(name);
            return enabled;
        };
        QCOMPARE(unlocked(), QStringList());
        QVERIFY(window->table().edit());
        // An edit unlocks all three; both post and cancel lock them again.
        QCOMPARE(unlocked().size(), 3);
        window->table().setValue(MAS_STOCK::M_DESC, QStringLiteral("Renamed"));
        QVERIFY(window->table().post());
        QCOMPARE(unlocked(), QStringList());
        QVERIFY(window->table().edit());
        window->table().cancel();
        QCOMPARE(unlocked(), QStringList());
    }

    // A command opens the tool its module registered, only once a pending edit is saved; a tool
    // nobody registered says so.
    void commandOpensItsRegisteredTool() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        std::unique_ptr<TfrmStock> window = s.open();
        // Packaging has no tool registered yet, so the host gets the not-available message.
        window->runStockCommand(TfrmStock::Command::Packaging);
        QCOMPARE(s.host->scripted.texts(),
                 QStringList{QStringLiteral("This window is not available in this build.")});

        QString openedOn;
        // Registers a tool that records the PLU code of the item it was opened on.
        StockTools::add(StockTool::Packaging, [&openedOn](TfrmStock &stock) {
            openedOn = stock.table().text(MAS_STOCK::M_PLUCODE);
        });
        QVERIFY(window->table().edit());
        // While the item is being edited, the command does not reach the tool.
        window->runStockCommand(TfrmStock::Command::Packaging);
        QVERIFY(openedOn.isEmpty());
        window->table().cancel();
        window->runStockCommand(TfrmStock::Command::Packaging);
        // After cancel ends the edit, the command opens the tool on the current item.
        QCOMPARE(openedOn, window->table().text(MAS_STOCK::M_PLUCODE));
        // An empty function unregisters the tool, so later tests start without it.
        StockTools::add(StockTool::Packaging, {});
    }

    // Every command's shortcut reaches it from the shown window, an entry kept out of sight in
    // the menu included.
    void shortcutOpensItsTool_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<StockTool>("tool");
        QTest::newRow("F11 ESL File Export") << QKeySequence(Qt::Key_F11) << StockTool::EslExport;
        QTest::newRow("Ctrl+I Excel Import")
            << QKeySequence(Qt::CTRL | Qt::Key_I) << StockTool::ExcelImport;
        QTest::newRow("Ctrl+T Stock Taxable")
            << QKeySequence(Qt::CTRL | Qt::Key_T) << StockTool::StockTaxable;
        QTest::newRow("F4 Packaging") << QKeySequence(Qt::Key_F4) << StockTool::Packaging;
    }
    void shortcutOpensItsTool() {
        QFETCH(QKeySequence, keys);
        QFETCH(StockTool, tool);
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        std::unique_ptr<TfrmStock> window = s.open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        // The key sequence is sent to whatever holds the focus, here the browse grid of the active
        // window.
        window->findChild<BrowseGrid *>()->setFocus();
        int opened = 0;
        StockTools::add(tool, [&opened](TfrmStock &) { ++opened; });
        QTest::keySequence(QApplication::focusWidget(), keys);
        // Unregistered before the check, so a failed count leaves no tool behind for later tests.
        StockTools::add(tool, {});
        // The tool must open exactly once: the shortcut fires once per key sequence.
        QCOMPARE(opened, 1);
    }

    // Without STKPRI the price page's Alt+2 is dead: it neither opens the page nor types a "2"
    // into the field that has the focus.
    void disabledShortcutTypesNothing() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        s.host->rights.remove(QStringLiteral("STKPRI"));
        std::unique_ptr<TfrmStock> window = s.open();
        window->showEditPage();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        auto *description = window->findChild<QLineEdit *>(QStringLiteral("description"));
        description->setFocus();
        const QString before = description->text();
        // Alt+2 with STKPRI removed must neither type into the field nor start an edit.
        QTest::keyClick(description, Qt::Key_2, Qt::AltModifier);
        QCOMPARE(description->text(), before);
        QVERIFY(!window->table().isEditing());
        // A plain 2 still types, showing the field takes keys.
        QTest::keyClick(description, Qt::Key_2);
        QCOMPARE(description->text(), before + QStringLiteral("2"));
        window->table().cancel();
    }

    // A new item's empty dates show nothing, not the calendar's first day; a price row's times
    // of day show as times.
    void emptyDatesShowEmptyAndTimesShowTimes() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        // M_TIMEFROM is bound through timeOfDay for 08:30, so the grid has a time of day to show.
        s.fixture.exec("INSERT INTO MAS_STOCK_PRICE (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_LEVEL, "
                       "M_QTY, M_OFQTY, M_PRICE, M_TIMEFROM) VALUES ('P1', 'P1', 'P1-P1', 'L1', "
                       "1, 1, 10, ?)",
                       {timeOfDay(QTime(8, 30))});
        std::unique_ptr<TfrmStock> window = s.open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(window->table().locate({MAS_STOCK::M_PLULINKID}, {"P1-P1"}));
        window->showEditPage();
        window->subPages().setCurrentIndex(TfrmStock::Prices);
        BrowseGrid *prices = nullptr;
        // Picks the grid that has an M_TIMEFROM column, the price grid.
        for (BrowseGrid *grid : window->findChildren<BrowseGrid *>()) {
            for (const GridColumn &column : grid->columns())
                prices = column.field == MAS_STOCK_PRICE::M_TIMEFROM ? grid : prices;
        }
        QVERIFY(prices);
        int timeFrom = 0;
        while (prices->columns().at(timeFrom).field != MAS_STOCK_PRICE::M_TIMEFROM)
            ++timeFrom;
        QCOMPARE(prices->model()->index(0, timeFrom).data().toString(), QStringLiteral("08:30:00"));

        window->subPages().setCurrentIndex(TfrmStock::Information);
        // Insert on the window's navigator starts a new item.
        QTest::mouseClick(window->navigator().button(FileNavigator::Command::Insert),
                          Qt::LeftButton);
        QCOMPARE(window->table().state(), Table::State::Insert);
        int empty = 0;
        for (const QDateEdit *date : window->findChildren<QDateEdit *>()) {
            const QString field = date->property("field").toString();
            // Only date edits bound through a "field" property to a value that is null in the new
            // record.
            if (field.isEmpty() || !window->table().value(field).isNull())
                continue;
            QVERIFY2(date->text().trimmed().isEmpty(), qPrintable(field + ": " + date->text()));
            ++empty;
        }
        // At least one such date must exist, or the loop proved nothing.
        QVERIFY(empty > 0);
        window->table().cancel();
    }

    // The browse page shows a thirteen-digit barcode, a long code and its numbers whole.
    void browseGridShowsCodesWhole() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        // A 13-digit barcode and a 12-character ALU on P2.
        s.fixture.exec("UPDATE MAS_STOCK SET M_BARCODE = ?, M_ALU = ? WHERE M_PLUCODE = 'P2'",
                       {"9555123456789", "ALU-88888888"});
        std::unique_ptr<TfrmStock> window = s.open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Page 0 is the browse page; whatever unseenParts reports for it must be empty.
        const QStringList unseen = unseenParts(*window->pages().widget(0));
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(u'\n')));
    }

    // One row per edit sub-page, named by its one-based number.
    void everySubPageFits_data() {
        QTest::addColumn<int>("page");
        for (int page :
             {TfrmStock::Information, TfrmStock::Prices, TfrmStock::Taxes, TfrmStock::Suppliers,
              TfrmStock::MoreSetting, TfrmStock::Reorder, TfrmStock::StockData})
            QTest::newRow(qPrintable(QString::number(page + 1))) << page;
    }

    void everySubPageFits() {
        QFETCH(int, page);
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        std::unique_ptr<TfrmStock> window = s.open();
        window->subPages().setCurrentIndex(page);
        // editPageMisfit returns a description of what does not fit the page, empty when it all
        // fits.
        const QString misfit = editPageMisfit(*window);
        QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot of the test
// class in turn.
QTEST_MAIN(TestTfrmStock)
#include "tst_tfrmstock.moc"
