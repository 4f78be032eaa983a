/*
 * Drives the attribute-and-size window, its matrix, child lists and price grids, and the price,
 * offer and tax dialogs, each built over a TfrmStock on a seeded store. A Session starts the
 * fixture, then builds a FakeFileWindowHost with number pictures and rights. It seeds one template
 * T1 with rows Red and Blue and columns S, M and L, the item under test with an L1 price row of 10
 * for 3 of 3, and a spare item 999. open then creates the stock window and moves it to P1. Message
 * boxes are answered through the host's scripted messages, or counted by a ModalMessages, and
 * results are checked on screen and in the tables.
 */
#include "stock/StockFixture.h"

#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_PRICE.h"
#include "core/IniFile.h"
#include "data/SqlRunner.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/DetailPanel.h"
#include "data/ui/EditPageFit.h"
#include "data/ui/FakeFileWindowHost.h"
#include "data/ui/ModalMessages.h"
#include "data/ui/PickerList.h"
#include "data/ui/TdlgTrimmingSearch.h"
#include "masters/size/AttributeSizeNames.h"
#include "stock/ui/StockTools.h"
#include "stock/ui/TfrmStock.h"
#include "stock/variants/AttributeSizeMatrix.h"
#include "stock/variants/MatrixView.h"
#include "stock/variants/ui/TdlgCopyPriceRange.h"
#include "stock/variants/ui/TdlgMoreSetting.h"
#include "stock/variants/ui/TdlgPickCell.h"
#include "stock/variants/ui/TdlgStockOfferPrice.h"
#include "stock/variants/ui/TdlgStockTaxable.h"
#include "stock/variants/ui/TfrmStock_CS.h"
#include "stock/variants/ui/TfrmUpdateAll.h"
#include "stock/variants/ui/VariantStockTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

// The attribute-and-size windows and the price and tax tools as the stock window opens them.
class TestVariantWindows : public QObject {
    Q_OBJECT

private:
    // Holds one test's store and windows. Members are destroyed in reverse order, so the stock
    // window goes before the host it was built on, and both before the fixture. start must succeed
    // before open, and open before any window is built over stock.
    struct Session {
        // SQLite unless a dialect row asks for another.
        explicit Session(SqlDialect dialect = SqlDialect::Sqlite) : fixture(dialect) {}

        StockFixture fixture;
        std::unique_ptr<FakeFileWindowHost> host;
        std::unique_ptr<TfrmStock> stock;

        // Returns false only if the fixture fails to start. The template lines are CR-LF
        // separated, two rows by three columns, which is the 2 × 3 matrix that createFromTemplate
        // builds later. The price row's link id joins the item code twice, e.g. P1-P1, which later
        // tests use to find the parent.
        bool start(const QString &item, const QString &type) {
            if (!fixture.start())
                return false;
            host = std::make_unique<FakeFileWindowHost>(fixture.store.settings(),
                                                        fixture.store.folder());
            // Amount, rate and cost show two decimals and quantity none; the matrix tests expect
            // displayed values like 13.75 and 12.00 in these pictures.
            host->config.pictures.amount = NumberPicture::fromPicture(QStringLiteral("0.00"));
            host->config.pictures.rate = NumberPicture::fromPicture(QStringLiteral("0.00"));
            host->config.pictures.quantity = NumberPicture::fromPicture(QStringLiteral("0"));
            host->config.pictures.cost = NumberPicture::fromPicture(QStringLiteral("0.00"));
            host->rights += {"STKINF", "STKPRI", "CHGPRI", "CHGCST"};
            fixture.exec("INSERT INTO MAS_COLORSIZE (M_CODE, M_DESC, M_ROW, M_COLUMN) VALUES "
                         "('T1', 'Shirts', 'Red\r\nBlue\r\n', 'S\r\nM\r\nL\r\n')");
            fixture.addItem(item, type, 4.0, type == u"CS" ? -1 : 0);
            fixture.exec("UPDATE MAS_STOCK SET M_CS = '' WHERE M_PLUCODE = ?", {item});
            fixture.exec("INSERT INTO MAS_STOCK_PRICE (M_PLUCODE, M_LINKCODE, M_PLULINKID, "
                         "M_LEVEL, M_PRICE, M_QTY, M_OFQTY) VALUES (?, ?, ?, 'L1', 10, 3, 3)",
                         {item, item, item + u'-' + item});
            // Item 999 is the other item whose barcode and ALU the tests treat as already taken.
            fixture.addItem("999");
            return true;
        }
        // Always locates P1 whatever item start was given, so every test starts its session with
        // P1. Returns false if the row isn't found.
        bool open() {
            stock = std::make_unique<TfrmStock>(*host);
            Table &items = stock->table();
            items.refresh();
            return items.locate({MAS_STOCK::M_PLUCODE}, {QStringLiteral("P1")});
        }
        // Writes one key to Setup.ini in the store folder; tests call it before open. A failing
        // QVERIFY here returns only from this helper, though the test is still marked as failed.
        void setSetup(const QString &section, const QString &key, const QString &value) {
            IniFile setup(QDir(fixture.store.folder()).filePath(QStringLiteral("Setup.ini")));
            setup.setValue(section, key, value);
            QVERIFY(setup.save());
        }
        // Valid only after start, since the host is created there.
        ScriptedMessages &messages() { return host->scripted; }
        // Shows the window and creates the parent's children from the first template.
        void createMatrix(TfrmStock_CS &window) {
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            // Answers yes to the question createFromTemplate asks, then clear drops the recorded
            // texts so later checks start empty.
            messages().answer(true);
            window.createFromTemplate();
            messages().clear();
        }
    };

    // The child price grid below the matrix.
    static DetailPanel *childPrices(TfrmStock_CS &window) {
        // The window holds several DetailPanels, so the price grid is told apart by its first
        // column being M_LEVEL; the first match is returned, or nullptr if none.
        for (DetailPanel *panel : window.findChildren<DetailPanel *>()) {
            if (panel->grid().columns().first().field == MAS_STOCK_PRICE::M_LEVEL)
                return panel;
        }
        return nullptr;
    }

private slots:
    void everyToolIsRegistered() {
        // registerAll must run before find; all six tools and the cell picker must then be found.
        VariantStockTools::registerAll();
        for (StockTool tool :
             {StockTool::AttributeSize, StockTool::UpdateAttributeSize, StockTool::StockTaxable,
              StockTool::CopyPriceRange, StockTool::MoreSetting, StockTool::PeriodicalOfferPrice})
            QVERIFY(StockTools::find(tool));
        QVERIFY(StockTools::cellPicker());
    }

    void matrixIsCreatedViewedAndEdited() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start("P1", "CS"));
        // Disabling the minimum level here is what makes view 8 refused further down.
        s.setSetup("GENERAL", "DISABLE_MIN_LEVEL", "T");
        QVERIFY(s.open());
        TfrmStock_CS window(*s.stock);
        // Building the attribute-and-size window over stock sets the stock window's active-window
        // name.
        QCOMPARE(s.stock->activeWindow(), QStringLiteral("Stock->Attribute & Size"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Every caption shows its "&": the first view reads "Attr & Size".
        QCOMPARE(loneAmpersands(window), QStringList());

        // An over-long name typed for this item is cut when the memo is left.
        QPlainTextEdit *attributes = window.templateMemos()[0];
        attributes->setFocus();
        attributes->setPlainText("Red\nBurgundy red\n");
        // Moving the focus to the third memo is what leaves the first one and starts the cut;
        // names are cut to ten characters, so "Burgundy red" becomes "Burgundy r".
        window.templateMemos()[2]->setFocus();
        QCOMPARE(s.messages().texts(),
                 QStringList{AttributeSizeNames::kTooLong + "\r\n\r\nBurgundy red To Burgundy r"});
        s.messages().clear();
        s.messages().answer(true);
        window.createFromTemplate();
        // Two rows times three columns give six children marked with M_REMARK P1, three of them in
        // the renamed row; view 0 shows each cell as attribute,size.
        QCOMPARE(s.fixture.count("MAS_STOCK", "M_REMARK = 'P1'"), 6);
        QCOMPARE(s.fixture.count("MAS_STOCK", "M_COLOR = 'Burgundy r'"), 3);
        QCOMPARE(window.matrixGrid().rowCount(), 2);
        QCOMPARE(window.matrixGrid().columnCount(), 3);
        QCOMPARE(window.matrixGrid().item(1, 2)->text(), QStringLiteral("Burgundy r,L"));

        s.messages().clear();
        window.chooseView(8); // "Min Level", switched off
        // The refused view leaves the window on view 0.
        QCOMPARE(s.messages().texts(), QStringList{"Min Level Was Disable !"});
        QCOMPARE(window.currentView(), 0);
        // The same switch hides the field in the list of children.
        int hidden = 0;
        // Counts hidden M_MINLEVEL columns in every browse grid; exactly one must be hidden.
        for (BrowseGrid *grid : window.findChildren<BrowseGrid *>()) {
            for (int column = 0; column < grid->columns().size(); ++column)
                hidden += grid->isColumnHidden(column) &&
                          grid->columns().at(column).field == MAS_STOCK::M_MINLEVEL;
        }
        QCOMPARE(hidden, 1);
        // "Lock Column" freezes the list's leading columns, one per click.
        BrowseGrid *children = nullptr;
        for (BrowseGrid *grid : window.findChildren<BrowseGrid *>()) {
            // The children's list is the grid whose first column is M_DESC.
            if (grid->columns().first().field == MAS_STOCK::M_DESC)
                children = grid;
        }
        QVERIFY(children);
        for (QPushButton *button : window.findChildren<QPushButton *>()) {
            if (button->text() == QLatin1String("Lock Column"))
                button->click();
        }
        QCOMPARE(children->frozenColumnCount(), 1);

        window.chooseView(4); // "Barcode"
        const QString before = window.matrixGrid().item(0, 0)->text();
        s.messages().clear();
        // storeCell counts rows and columns from 1: cell (1, 1) is grid item (0, 0) and stores
        // into M_CS_ROW 1. The barcode 999 belongs to the spare item, so it is refused and the
        // cell keeps its old text.
        window.storeCell(1, 1, "999");
        QCOMPARE(s.messages().texts(), QStringList{"Barcode Found !\r\nCode already exist."});
        QCOMPARE(window.matrixGrid().item(0, 0)->text(), before);
        window.storeCell(1, 1, "NEW-1");
        QCOMPARE(s.fixture.count("MAS_STOCK", "M_BARCODE = 'NEW-1' AND M_CS_ROW = 1"), 1);
        QCOMPARE(window.matrixGrid().item(0, 0)->text(), QStringLiteral("NEW-1"));

        // With false the name becomes a new size column, so one child per row is added (two) and
        // the grid grows from three to four columns.
        window.addName(false, "XL");
        QCOMPARE(s.fixture.count("MAS_STOCK", "M_REMARK = 'P1' AND M_SIZE = 'XL'"), 2);
        QCOMPARE(window.matrixGrid().columnCount(), 4);

        // The package window's picker offers the same cells.
        SqlRunner sql(s.fixture.direct->database(), s.messages());
        // The picker counts from 1 in what it returns: the double-clicked item (1, 2) is reported
        // as row 2, column 3.
        TdlgPickCell picker(sql, "P1");
        QCOMPARE(picker.cells().item(1, 3)->text(), QStringLiteral("Burgundy r,XL"));
        emit picker.cells().cellDoubleClicked(1, 2);
        QVERIFY(picker.picked());
        QCOMPARE(picker.picked()->row, 2);
        QCOMPARE(picker.picked()->column, 3);
    }

    // Two over-long attribute names typed into the template memo: one real warning box for
    // each, one at a time, although each box takes the focus from the memo just entered.
    void oneWarningPerLongName() {
        // Here ModalMessages stands in for the scripted messages, so real boxes are shown and
        // counted.
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start("P1", "CS"));
        ModalMessages modal;
        s.host->messagesInstead = &modal;
        QVERIFY(s.open());
        TfrmStock_CS window(*s.stock);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QPlainTextEdit *attributes = window.templateMemos()[0];
        QTest::mouseClick(attributes->viewport(), Qt::LeftButton);
        // Ctrl+End places the cursor after the template's Red and Blue, so the two typed names
        // become the third and fourth lines.
        QTest::keyClick(attributes, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(attributes, "Burgundy red");
        QTest::keyClick(attributes, Qt::Key_Return);
        QTest::keyClicks(attributes, "Navy blue dark");
        QPlainTextEdit *sizes = window.templateMemos()[2];
        // Clicking the sizes memo leaves the attributes memo, which raises the warnings.
        QTest::mouseClick(sizes->viewport(), Qt::LeftButton);
        // Waits until the warning boxes have gone and the window is the active modal widget again.
        QTRY_COMPARE(QApplication::activeModalWidget(), &window);
        const QString warning = AttributeSizeNames::kTooLong + "\r\n\r\n";
        QCOMPARE(modal.texts(), (QStringList{warning + "Navy blue dark To Navy blue ",
                                             warning + "Burgundy red To Burgundy r"}));
        // Never more than one box at the same time, although each box takes the focus away from
        // the memo.
        QCOMPARE(modal.mostShownAtOnce(), 1);
        // Both long names are cut to ten characters; "Navy blue " keeps its trailing space.
        QCOMPARE(AttributeSizeNames::lines(attributes->toPlainText()),
                 (QStringList{"Red", "Blue", "Burgundy r", "Navy blue "}));
    }

    void matrixCellTakesWhatItsColumnHolds_data() {
        // The view index picks the matrix field; view 2 is the cost and view 12 the quantity per
        // receipt.
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // empty: the cell keeps what it showed
        QTest::addColumn<QStringList>("messages");
        // The three typed decimals become the cost picture's two.
        QTest::newRow("cost to the picture's decimals") << 2 << "13.755"
                                                        << "13.75" << QStringList();
        // Typed key by key, the "e" is not taken, leaving 123, shown as 123.00.
        QTest::newRow("no exponent") << 2 << "1e23"
                                     << "123.00" << QStringList();
        QTest::newRow("the largest cost") << 2 << "99999999999.99"
                                          << "99999999999.99" << QStringList();
        // One more than the largest cost is refused with a message, and the cell keeps what it
        // showed.
        QTest::newRow("a cost too large")
            << 2 << "100000000000" << QString()
            << QStringList{QStringLiteral("Value Too Large !\r\nThe largest value is %1.")
                               .arg("99,999,999,999.9999")};
        // 3000000000 is more than 2,147,483,647, the largest value this integer column holds.
        QTest::newRow("quantity per receipt too large for its column")
            << 12 << "3000000000" << QString()
            << QStringList{QStringLiteral("Value Too Large !\r\nThe largest value is %1.")
                               .arg("2,147,483,647")};
    }

    // A value typed into a matrix cell is stored only when its column holds it, and no more
    // precisely than the view's picture shows.
    void matrixCellTakesWhatItsColumnHolds() {
        // Each row creates the matrix, switches to its view, edits cell (0, 0) through its real
        // editor, and then checks the message, the cell text and the stored value.
        QFETCH(int, view);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, messages);
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start("P1", "CS"));
        // A cost change recomputes the children's price rows: theirs are complete.
        s.fixture.exec("UPDATE MAS_STOCK_PRICE SET M_MIX_MATCH = 'R'");
        QVERIFY(s.open());
        TfrmStock_CS window(*s.stock);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        s.messages().answer(true);
        window.createFromTemplate();
        window.chooseView(view);
        s.messages().clear();
        QTableWidget &grid = window.matrixGrid();
        const QString before = grid.item(0, 0)->text();
        grid.setFocus();
        grid.setCurrentCell(0, 0);
        // F2 opens the cell's editor.
        QTest::keyClick(&grid, Qt::Key_F2);
        // The editor takes the focus once it shows, later on a loaded machine.
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget() != &grid);
        QWidget *editor = QApplication::focusWidget();
        // Ctrl+A selects the old text so that the typed value replaces it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // The cell is stored once its editor closes.
        QTRY_COMPARE(QApplication::focusWidget(), &grid);
        QCOMPARE(s.messages().texts().join(u'|'), messages.join(u'|'));
        QCOMPARE(grid.item(0, 0)->text(), shown.isEmpty() ? before : shown);
        // Cell (0, 0) is the child at M_CS_ROW 1 and M_CS_COL 1, read back in the field this view
        // shows.
        const QString field = MatrixView::entries().at(view).field;
        const double stored =
            s.fixture
                .scalar(QStringLiteral("SELECT %1 FROM MAS_STOCK WHERE M_REMARK = 'P1' AND "
                                       "M_CS_ROW = 1 AND M_CS_COL = 1")
                            .arg(field))
                .toDouble();
        // The stored number is printed with two decimals for the cost view and none for the
        // quantity, so a refused value must still store the old one, e.g. 100000000000 leaves the
        // previous cost.
        QCOMPARE(QString::number(stored, 'f', view == 2 ? 2 : 0), shown.isEmpty() ? before : shown);
    }

    // A child's new price row takes its level from the price levels: the cell offers L1 and
    // L2, listed with their description and other description, and nothing can be typed.
    void childPriceLevelIsPicked() {
        // Gives L2 an other description so that the third listed column has something to show.
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start("P1", "CS"));
        s.fixture.exec("UPDATE MAS_PRICELEVEL SET M_ODESC = 'Kakitangan' WHERE M_CODE = 'L2'");
        QVERIFY(s.open());
        TfrmStock_CS window(*s.stock);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        s.messages().answer(true);
        window.createFromTemplate();
        Table &children = s.stock->module().secondItems();
        // The child at row 2, column 3 is the one that gets the new price row.
        QVERIFY(children.locate({MAS_STOCK::M_CS_ROW, MAS_STOCK::M_CS_COL}, {2, 3}));
        DetailPanel *prices = nullptr;
        for (DetailPanel *panel : window.findChildren<DetailPanel *>()) {
            if (panel->grid().columns().first().field == MAS_STOCK_PRICE::M_LEVEL)
                prices = panel;
        }
        QVERIFY(prices);
        const int before = s.fixture.count("MAS_STOCK_PRICE");
        QTest::mouseClick(prices->navigator().button(FileNavigator::Command::Insert),
                          Qt::LeftButton);
        BrowseGrid &grid = prices->grid();
        grid.setFocus();
        // Moves to column 0, the level, before F2 opens its editor.
        grid.setCurrentIndex(grid.model()->index(grid.currentIndex().row(), 0));
        QTest::keyClick(&grid, Qt::Key_F2);
        auto *levels = qobject_cast<QComboBox *>(QApplication::focusWidget());
        QVERIFY(levels);
        // A non-editable combo means the level can only come from the list.
        QVERIFY(!levels->isEditable());
        QStringList offered;
        for (int row = 0; row < levels->count(); ++row)
            offered << levels->itemText(row);
        QCOMPARE(offered, (QStringList{"L1", "L2"}));
        levels->showPopup();
        QCOMPARE(listedRow(*levels, 0), (QStringList{"L1", "Retail", ""}));
        QCOMPARE(listedRow(*levels, 1), (QStringList{"L2", "Staff", "Kakitangan"}));
        levels->hidePopup();
        // The typed "BOGUS" can't enter the combo; End selects its last entry, L2, which Return
        // then takes.
        QTest::keyClicks(levels, "BOGUS");
        QTest::keyClick(levels, Qt::Key_End);
        QTest::keyClick(levels, Qt::Key_Return);
        QTest::mouseClick(prices->navigator().button(FileNavigator::Command::Post), Qt::LeftButton);
        // Exactly one row is added, no row has a level outside L1 and L2, and the new L2 row
        // belongs to the child's link id.
        QCOMPARE(s.fixture.count("MAS_STOCK_PRICE"), before + 1);
        QCOMPARE(s.fixture.count("MAS_STOCK_PRICE", "M_LEVEL NOT IN ('L1', 'L2')"), 0);
        QCOMPARE(
            s.fixture.count("MAS_STOCK_PRICE", QStringLiteral("M_LEVEL = 'L2' AND "
                                                              "M_PLULINKID = '%1'")
                                                   .arg(children.text(MAS_STOCK::M_PLULINKID))),
            1);
    }

    // A child's new price row follows the price-row rules but takes no default sales tax, and
    // the child keeps its own sales tax when the row is posted.
    void childPriceRowTakesNoDefaultSalesTax_data() { TestStore::addDialectRows(); }
    // The setup asks for a default sales tax of S7, while the parent carries ZR.
    void childPriceRowTakesNoDefaultSalesTax() {
        QFETCH(SqlDialect, dialect);
        Session s(dialect);
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start("P1", "CS"));
        s.setSetup("GENERAL", "DEFAULT_SALES_TAX", "Y");
        s.setSetup("GENERAL", "DEFAULT_SALES_VALUE", "S7");
        s.fixture.exec("UPDATE MAS_STOCK SET M_SALES_TAX = 'ZR' WHERE M_PLUCODE = 'P1'");
        QVERIFY(s.open());
        TfrmStock_CS window(*s.stock);
        s.createMatrix(window);
        Table &children = s.stock->module().secondItems();
        QVERIFY(children.locate({MAS_STOCK::M_CS_ROW, MAS_STOCK::M_CS_COL}, {2, 3}));
        const QString child = children.text(MAS_STOCK::M_PLULINKID);
        // The child created from the template already has the parent's ZR.
        QCOMPARE(
            s.fixture.scalar("SELECT M_SALES_TAX FROM MAS_STOCK WHERE M_PLULINKID = ?", {child})
                .toString(),
            QStringLiteral("ZR"));
        DetailPanel *prices = childPrices(window);
        QVERIFY(prices);
        QTest::mouseClick(prices->navigator().button(FileNavigator::Command::Insert),
                          Qt::LeftButton);
        BrowseGrid &grid = prices->grid();
        grid.setFocus();
        grid.setCurrentIndex(grid.model()->index(grid.currentIndex().row(), 0));
        QTest::keyClick(&grid, Qt::Key_F2);
        QWidget *levels = QApplication::focusWidget();
        QTest::keyClick(levels, Qt::Key_End); // L2, the child's only row at that level
        QTest::keyClick(levels, Qt::Key_Return);
        QTest::mouseClick(prices->navigator().button(FileNavigator::Command::Post), Qt::LeftButton);
        QCOMPARE(s.messages().texts().join(u'|'), QString());
        QCOMPARE(s.fixture.count("MAS_STOCK_PRICE", "M_PLULINKID = ? AND M_LEVEL = 'L2'", {child}),
                 1);
        // The new row has an empty sales tax, a zero rate, 1 of 1 and mix-match N; none of it
        // comes from the S7 default.
        QCOMPARE(s.fixture.count("MAS_STOCK_PRICE",
                                 "M_PLULINKID = ? AND M_LEVEL = 'L2' AND "
                                 "COALESCE(M_SALES_TAX, '') = '' AND COALESCE(M_TAX_RATE, 0) = 0 "
                                 "AND M_QTY = 1 AND M_OFQTY = 1 AND M_MIX_MATCH = 'N'",
                                 {child}),
                 1);
        // Posting the price row leaves the child's own sales tax as ZR.
        QCOMPARE(
            s.fixture.scalar("SELECT M_SALES_TAX FROM MAS_STOCK WHERE M_PLULINKID = ?", {child})
                .toString(),
            QStringLiteral("ZR"));
    }

    // The linear list and the child price grid as the clerk uses them: an ALU another item has
    // cancels the change; the price grid shows each level's description and total cost, locks
    // its columns and keeps a bookmark; "Close" closes the window.
    void linearListAndChildPricesAsUsed() {
        // The spare item 999 is given the ALU TAKEN, so a child typing it must be refused.
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start("P1", "CS"));
        s.fixture.exec("UPDATE MAS_STOCK SET M_ALU = 'TAKEN' WHERE M_PLUCODE = '999'");
        QVERIFY(s.open());
        TfrmStock_CS window(*s.stock);
        s.createMatrix(window);

        DetailPanel *childPanel = nullptr;
        DetailPanel *prices = nullptr;
        for (DetailPanel *panel : window.findChildren<DetailPanel *>()) {
            const QString first = panel->grid().columns().first().field;
            // Keeps the last panel whose first column is M_DESC (the children) and the last whose
            // first is M_LEVEL (the child prices).
            childPanel = first == MAS_STOCK::M_DESC ? panel : childPanel;
            prices = first == MAS_STOCK_PRICE::M_LEVEL ? panel : prices;
        }
        QVERIFY(childPanel && prices);
        BrowseGrid *children = &childPanel->grid();
        Table &items = s.stock->module().secondItems();
        // Moves to the first child and remembers its ALU so the cancel can be checked against it.
        QVERIFY(items.first());
        const QString alu = items.text(MAS_STOCK::M_ALU);
        int aluColumn = 0;
        // Walks the columns until M_ALU; the loop expects that column to be in the list.
        while (children->columns().at(aluColumn).field != MAS_STOCK::M_ALU)
            ++aluColumn;
        children->setFocus();
        children->setCurrentIndex(children->model()->index(0, aluColumn));
        // The byte array holds the five letters only, so exactly five key presses are sent, each
        // to whatever widget has the focus at that moment.
        for (const char key : QByteArrayLiteral("TAKEN")) // the first opens the cell's editor
            QTest::keyClick(QApplication::focusWidget(), key);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Waits until the edit reaches the table's buffer before posting.
        QTRY_COMPARE(items.text(MAS_STOCK::M_ALU), QStringLiteral("TAKEN"));
        QTest::mouseClick(childPanel->navigator().button(FileNavigator::Command::Post),
                          Qt::LeftButton);
        // The duplicate ALU refuses the post, puts the table back in Browse and restores the
        // remembered ALU.
        QCOMPARE(s.messages().texts(), QStringList{"Alu Found !\r\nCode already exist."});
        QCOMPARE(items.state(), Table::State::Browse);
        QCOMPARE(items.text(MAS_STOCK::M_ALU), alu);

        // The child's price row at level L1 (Retail), 3 of 3, unit cost 4.00.
        const QAbstractItemModel *rows = prices->grid().model();
        QCOMPARE(prices->grid().columns().at(1).title, QStringLiteral("Description"));
        QCOMPARE(rows->index(0, 1).data().toString(), QStringLiteral("Retail"));
        QCOMPARE(prices->grid().columns().at(2).title, QStringLiteral("Total Cost"));
        // Total cost is the quantity times the unit cost: 3 × 4.00 = 12.00, shown with the amount
        // picture.
        QCOMPARE(rows->index(0, 2).data().toString(), QStringLiteral("12.00"));
        QVERIFY(prices->navigator().button(FileNavigator::Command::SaveBookmark));
        QPushButton *lock = nullptr;
        // The Lock Column button lives beside the grid, so it is searched in the panel's parent.
        for (QPushButton *button : prices->parentWidget()->findChildren<QPushButton *>())
            lock = button->text() == u"Lock Column" ? button : lock;
        QVERIFY(lock);
        QTest::mouseClick(lock, Qt::LeftButton);
        QCOMPARE(prices->grid().frozenColumnCount(), 1);

        // The close button is found by its object name.
        QTest::mouseClick(window.findChild<QPushButton *>("close"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
    }

    // The template browser has the shared navigator: it moves through the templates and finds
    // one with the trimming search; it changes none of them.
    void templateBrowserMovesAndSearches() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start("P1", "CS"));
        // A second template, T2, gives the search something to find and First somewhere to come
        // back from.
        s.fixture.exec("INSERT INTO MAS_COLORSIZE (M_CODE, M_DESC, M_ROW, M_COLUMN) VALUES "
                       "('T2', 'Trousers', 'Black\r\n', 'W30\r\nW32\r\n')");
        QVERIFY(s.open());
        TfrmStock_CS window(*s.stock);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        DetailPanel *templates = nullptr;
        for (DetailPanel *panel : window.findChildren<DetailPanel *>()) {
            // The templates panel is the one whose grid starts with M_CODE.
            if (panel->grid().columns().first().field == QLatin1String("M_CODE"))
                templates = panel;
        }
        QVERIFY(templates);
        using Command = FileNavigator::Command;
        QVERIFY(templates->navigator().button(Command::Search));
        // Insert, Delete, Edit and Post are hidden, so the browser can't change a template.
        for (Command command : {Command::Insert, Command::Delete, Command::Edit, Command::Post})
            QVERIFY(!templates->navigator().button(command)->isVisibleTo(templates));
        // The search click below blocks in the dialog's own event loop; this zero-delay timer runs
        // inside that loop, types T2 and presses OK. A failing QVERIFY here returns from the
        // lambda only.
        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<TdlgTrimmingSearch *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QTest::keyClicks(dialog->findChild<QLineEdit *>(), QStringLiteral("T2"));
            QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        QTest::mouseClick(templates->navigator().button(Command::Search), Qt::LeftButton);
        // After the search the sizes memo shows T2's W30 and W32.
        QCOMPARE(AttributeSizeNames::lines(window.templateMemos()[2]->toPlainText()),
                 (QStringList{"W30", "W32"}));
        // First goes back to T1, whose attributes are Red and Blue.
        QTest::mouseClick(templates->navigator().button(Command::First), Qt::LeftButton);
        QCOMPARE(AttributeSizeNames::lines(window.templateMemos()[0]->toPlainText()),
                 (QStringList{"Red", "Blue"}));
    }

    // The periodical offers of a price row keep a bookmark to go back to.
    void periodicalOffersKeepABookmark() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start("P1", "NM"));
        // Two periodical offers, 5 and 15 percent, on the parent's L1 row.
        for (const double percent : {5.0, 15.0})
            s.fixture.exec("INSERT INTO MAS_STOCK_PRICE_M (M_PLULINKID, M_LEVEL, M_QTY, M_OFQTY, "
                           "M_DISCPERC, M_DATEFROM, M_DATETO, M_TIMEFROM, M_TIMETO) VALUES "
                           "('P1-P1', 'L1', 3, 3, ?, ?, ?, ?, ?)",
                           {percent, QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
                            QDateTime(QDate(2026, 2, 1), QTime(0, 0)),
                            QDateTime(QDate(1899, 12, 30), QTime(0, 0)),
                            QDateTime(QDate(1899, 12, 30), QTime(23, 59))});
        QVERIFY(s.open());
        TdlgStockOfferPrice offers(*s.stock);
        offers.show();
        QVERIFY(QTest::qWaitForWindowExposed(&offers));
        auto *panel = offers.findChild<DetailPanel *>();
        QVERIFY(panel);
        using Command = FileNavigator::Command;
        BrowseGrid &grid = panel->grid();
        // Reads column 0 of the current row, the shown discount.
        const auto shownPercent = [&grid] {
            return grid.currentIndex().siblingAtColumn(0).data().toString();
        };
        QVERIFY(panel->navigator().button(Command::SaveBookmark) &&
                panel->navigator().button(Command::RestoreBookmark));
        QTest::mouseClick(panel->navigator().button(Command::First), Qt::LeftButton);
        const QString first = shownPercent();
        QTest::mouseClick(panel->navigator().button(Command::SaveBookmark), Qt::LeftButton);
        QTest::mouseClick(panel->navigator().button(Command::Last), Qt::LeftButton);
        // With two offers, Last reaches a row other than First.
        QVERIFY(shownPercent() != first);
        QTest::mouseClick(panel->navigator().button(Command::RestoreBookmark), Qt::LeftButton);
        QCOMPARE(shownPercent(), first);
    }

    void updateAllCopiesTheTickedFields() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start("P1", "CS"));
        QVERIFY(s.open());
        {
            TfrmStock_CS matrix(*s.stock);
            s.messages().answer(true);
            matrix.createFromTemplate();
        }
        QCOMPARE(s.stock->activeWindow(), StockWindowState::kStockWindow);
        // Only the parent gets the shelf; the refresh lets the stock window see it before
        // UpdateAll copies it.
        s.fixture.exec("UPDATE MAS_STOCK SET M_SHELF = 'A1' WHERE M_PLULINKID = 'P1-P1'");
        s.stock->table().refresh();
        TfrmUpdateAll window(*s.stock);
        // Index 5 is the Shelf entry; run copies the ticked fields from the parent to its
        // children.
        window.entries().at(5)->setChecked(true); // "Shelf"
        window.run();
        // Six rows marked with M_REMARK P1 now hold A1.
        QCOMPARE(s.fixture.count("MAS_STOCK", "M_REMARK = 'P1' AND M_SHELF = 'A1'"), 6);
        // The stock table stays on the parent after the update.
        QCOMPARE(s.stock->table().text(MAS_STOCK::M_PLULINKID), QStringLiteral("P1-P1"));
    }

    void moreSettingKeepsScaleAndOpenPrice() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start("P1", "PP"));
        // Set before open, so the settings read for the dialog below see this lowercase value.
        s.setSetup("POS", "PLU_WITH_PRICE", "t");
        QVERIFY(s.open());
        TdlgMoreSetting dialog(
            *s.stock,
            VariantSettings::read(IniFile(QDir(s.fixture.store.folder()).filePath("Setup.ini"))));
        // The scale options are visible for this PP item.
        QVERIFY(!dialog.scale().isHidden());
        dialog.openPrice().setChecked(true);
        dialog.salesMode().setCurrentIndex(1);
        dialog.shelfLife().setValue(7);
        QVERIFY(dialog.save());
        // The weight table's status string must match exactly, and the item's status must start
        // with "10".
        QCOMPARE(s.fixture.scalar("SELECT M_STATUS FROM MAS_STOCK_WEIGHT").toString(),
                 QStringLiteral("10070000000000000000"));
        QVERIFY(s.fixture.scalar("SELECT M_STATUS FROM MAS_STOCK WHERE M_PLUCODE = 'P1'")
                    .toString()
                    .startsWith("10"));
    }

    void offerStatusAndPriceRangeCopy() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start("P1", "NM"));
        QVERIFY(s.open());
        {
            // The dialog exists only in this block; writeStatus writes the price row's status with
            // activate ticked.
            TdlgStockOfferPrice offers(*s.stock);
            offers.activate().setChecked(true);
            QVERIFY(offers.writeStatus());
        }
        QCOMPARE(s.fixture.scalar("SELECT M_STATUS FROM MAS_STOCK_PRICE").toString(),
                 QStringLiteral("10000000000000000000"));

        // The quantity-3 row reaches L2, which has a quantity-1 row of its own.
        s.fixture.exec("INSERT INTO MAS_STOCK_PRICE (M_PLUCODE, M_LINKCODE, M_PLULINKID, "
                       "M_LEVEL, M_PRICE, M_QTY, M_OFQTY) VALUES ('P1', 'P1', 'P1-P1', 'L2', 4, "
                       "1, 1)");
        // The reference is the stock window's current price row, the L1 row of 10 for 3 of 3,
        // copied field by field.
        QVariantMap reference;
        for (const QString &field : s.stock->module().prices().fieldNames())
            reference.insert(field, s.stock->module().prices().value(field));
        SqlRunner sql(s.fixture.direct->database(), s.messages());
        // "ADMIN" is the user the copied rows are stamped with.
        TdlgCopyPriceRange copy(reference, sql, s.messages(), "ADMIN");
        s.messages().answer(true);
        copy.copy();
        QCOMPARE(s.messages().texts().last(),
                 QStringLiteral("Range Copy Price Level Done !\n\r\n\rRecord process : 2"));
        // The copy adds an L2 row for quantity 3 at price 10, stamped ADMIN.
        QCOMPARE(s.fixture.count("MAS_STOCK_PRICE", "M_LEVEL = 'L2' AND M_QTY = 3 AND M_PRICE = "
                                                    "10 AND M_USER = 'ADMIN'"),
                 1);
        // L2's own quantity-1 row keeps its price of 4.
        QCOMPARE(s.fixture.count("MAS_STOCK_PRICE", "M_LEVEL = 'L2' AND M_QTY = 1 AND M_PRICE = 4"),
                 1);
    }

    void stockTaxableNamesTheTaxSystem() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start("P1", "NM"));
        // With this POS tax row in the store, the dialog names the Canadian tax system in its
        // title.
        s.fixture.exec("INSERT INTO MAS_TAX (M_CODE, M_DESC, M_TAX_GROUP, M_STATUS) VALUES "
                       "('TAX1', 'Tax 1', 'POS', '20000000000000000000')");
        QVERIFY(s.open());
        TdlgStockTaxable dialog(*s.stock);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Stock Taxable - Canadian Tax System"));
        // Switching tax 1 on reaches both items in the store, P1 and 999, so two rows count.
        dialog.toggleColumn(0);
        QVERIFY(dialog.columnOn(0));
        QCOMPARE(s.fixture.count("MAS_STOCK", "M_TAX1 = 'T'"), 2);
    }
};

// The tests show real widgets, so they need a full GUI application.
QTEST_MAIN(TestVariantWindows)
#include "tst_variantwindows.moc"
