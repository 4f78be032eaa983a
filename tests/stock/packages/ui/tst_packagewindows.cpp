/*
 * Drives the package, packaging-utilities, package-price, attribute-size matrix and
 * purchase-with-purchase windows against a stock session, then checks what they store and what
 * messages they raise. Some tests call window methods or table setters directly. Others click
 * navigator buttons and type keys, which needs the window shown and active first, and a QTRY wait
 * until an editor commits. Messages land either in the fixture's list, used by the stock module,
 * or in the session's own list, so each check reads the list its step uses.
 */
#include "stock/packages/MatrixFixture.h"

#include "data/ui/BrowseGrid.h"
#include "data/ui/PickerList.h"
#include "stock/StockToolSession.h"
#include "stock/details/PackageComponentRules.h"
#include "stock/details/PurchaseOfferRules.h"
#include "stock/packages/PackageUtilities.h"
#include "stock/packages/ui/PackagesStockTools.h"
#include "stock/packages/ui/TdlgAttrSizeInput.h"
#include "stock/packages/ui/TdlgPackagePrice.h"
#include "stock/packages/ui/TdlgUpdPkgCost.h"
#include "stock/packages/ui/TfrmStock_PWP.h"
#include "stock/packages/ui/TfrmStock_Pkg.h"
#include "stock/ui/StockTools.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using Command = FileNavigator::Command;

// A session with the uncountable package PK and the items C1 and C2.
struct Session : StockToolSession {
    // The base session must start first; items are added only once it succeeds. C1 costs 2 and C2
    // costs 3, which the cost checks below rely on.
    bool start() {
        if (!StockToolSession::start())
            return false;
        fixture.addItem("PK", "HM");
        fixture.addItem("C1", "NM", 2);
        fixture.addItem("C2", "NM", 3);
        return true;
    }
    // A component of the package PK.
    void addComponent(const QString &component, double quantity = 1.0) {
        // Each component code is also used as its link code, giving link ids such as C1-C1.
        fixture.exec("INSERT INTO MAS_STOCK_HM (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_HMPLUCODE, "
                     "M_HMLINKCODE, M_HMPLULINKID, M_QTY) VALUES ('PK', 'PK', 'PK-PK', ?, ?, ?, ?)",
                     {component, component, component + u'-' + component, quantity});
    }
};

} // namespace

// The package, packaging utilities and purchase-with-purchase windows over the stock module.
class TestPackageWindows : public QObject {
    Q_OBJECT

private slots:
    void everyToolIsRegistered() {
        // The tools must be registered before any of them can be looked up.
        PackagesStockTools::registerAll();
        for (StockTool tool : {StockTool::Packaging, StockTool::PackagingUtilities,
                               StockTool::PackagePrice, StockTool::PurchaseWithPurchase})
            QVERIFY(StockTools::find(tool));
    }

    // Each component at its first price on the chosen level (none: 0), totalled once.
    void packagePriceAtALevel() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        // Both components go in at quantity 3, but only C1 gets an L1 price, so C2's row is priced
        // at 0.
        for (const char *component : {"C1", "C2"})
            s.addComponent(QString::fromLatin1(component), 3.0);
        s.fixture.exec("INSERT INTO MAS_STOCK_PRICE (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_LEVEL, "
                       "M_QTY, M_OFQTY, M_PRICE) VALUES ('C1', 'C1', 'C1-C1', 'L1', 1, 1, 1.25)");
        PricingSettings settings;
        settings.pictures.amount = NumberPicture::fromPicture(QStringLiteral("0.00"));
        settings.pictures.quantity = NumberPicture::fromPicture(QStringLiteral("0"));
        TdlgPackagePrice dialog(s.fixture.module->connection().database(), "PK-PK", settings, false,
                                *s.host);
        dialog.chooseLevel("L1");
        QCOMPARE(dialog.packagePrice(), QStringLiteral("3.75")); // 1.25 x 3 + 0 x 3
        auto *rows = dialog.findChild<QTableWidget *>();
        QCOMPARE(rows->rowCount(), 2);
        // Row 1 is C2, whose missing price shows as 0.00 at the amount picture in column 6.
        QCOMPARE(rows->item(1, 6)->text(), QStringLiteral("0.00"));
    }

    void componentsAreTypedOrPicked() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        QVERIFY(s.fixture.locateItem("PK-PK"));
        TfrmStock_Pkg window(*s.fixture.module, *s.host, false);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Stock->Packaging"));
        Table &components = s.fixture.module->components();

        Session::run(window.panel(), Command::Insert);
        QVERIFY(components.setValue("M_HMPLUCODE", "C1"));
        Session::run(window.panel(), Command::Post);
        // The total is C1's cost of 2 times the default quantity of 1.
        QCOMPARE(components.value(PackageComponentRules::kTotalCost).toDouble(), 2.0);
        // Picking the package itself is refused and drops the row.
        window.setPicker([] { return QStringLiteral("PK-PK"); });
        // pickComponent takes the link id the picker returns. PK-PK is the package itself, so the
        // new row is cancelled and the table returns to Browse.
        window.pickComponent();
        QCOMPARE(components.state(), Table::State::Browse);
        window.setPicker([] { return QStringLiteral("C2-C2"); });
        window.pickComponent();
        // A picked component starts at quantity 1.
        QCOMPARE(components.number("M_QTY"), 1.0);
        Session::run(window.panel(), Command::Post);
        QCOMPARE(s.fixture.count("MAS_STOCK_HM", "M_PLULINKID = 'PK-PK'"), 2);
        // Only the self-pick raised a message, and it went to the session's list.
        QCOMPARE(s.messages().texts(), QStringList{PackageComponentRules::kContainsItself});
    }

    void typedComponentMayBeOfAnyType_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("the package itself")
            << "PK" << QStringList{PackageComponentRules::kContainsItself};
        // PK2 is a package of the same type as PK, yet it is still taken.
        QTest::newRow("another uncountable package") << "PK2" << QStringList();
        QTest::newRow("no such item")
            << "NOPE" << QStringList{QStringLiteral("Plu Code Not Found !")};
    }

    // A code typed into the shown component grid is taken whatever the item's type, but the
    // package never goes into itself.
    void typedComponentMayBeOfAnyType() {
        QFETCH(QString, typed);
        QFETCH(QStringList, messages);
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        s.fixture.addItem("PK2", "HM");
        QVERIFY(s.fixture.locateItem("PK-PK"));
        TfrmStock_Pkg window(*s.fixture.module, *s.host, false);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The code is typed into whichever widget holds focus after Insert.
        QTest::mouseClick(window.panel().navigator().button(Command::Insert), Qt::LeftButton);
        for (const QChar key : typed)
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The cell is taken once its editor closes.
        QTRY_COMPARE(s.fixture.messages.texts() + s.messages().texts(), messages);
        // A refused code leaves nothing to post, so the test ends there.
        if (!messages.isEmpty())
            return;
        QTest::mouseClick(window.panel().navigator().button(Command::Post), Qt::LeftButton);
        QCOMPARE(
            s.fixture.count("MAS_STOCK_HM", "M_PLULINKID = 'PK-PK' AND M_HMPLULINKID = 'PK2-PK2'"),
            1);
    }

    void costDivideOnlyForOneComponent() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        s.fixture.exec("INSERT INTO MAS_STOCK_HM (M_PLUCODE, M_LINKCODE, M_PLULINKID, "
                       "M_HMPLUCODE, M_HMLINKCODE, M_HMPLULINKID, M_QTY) "
                       "VALUES ('PK', 'PK', 'PK-PK', 'C1', 'C1', 'C1-C1', 1)");
        QVERIFY(s.fixture.locateItem("PK-PK"));
        TfrmStock_Pkg window(*s.fixture.module, *s.host, false);
        window.show();
        QCheckBox &costDivide = window.costDivide();
        // With exactly one component the box is shown, and ticking it stores T at once.
        QVERIFY(costDivide.isVisible());
        costDivide.click();
        QCOMPARE(s.fixture.count("MAS_STOCK", "M_PLUCODE = 'PK' AND M_COST_EFFECT = 'T'"), 1);

        s.fixture.exec("INSERT INTO MAS_STOCK_HM (M_PLUCODE, M_LINKCODE, M_PLULINKID, "
                       "M_HMPLUCODE, M_HMLINKCODE, M_HMPLULINKID, M_QTY) "
                       "VALUES ('PK', 'PK', 'PK-PK', 'C2', 'C2', 'C2-C2', 1)");
        // The second component and the reset flag are written directly to the tables, so the items
        // are refreshed for the window to see them.
        s.fixture.exec("UPDATE MAS_STOCK SET M_COST_EFFECT = 'F'");
        s.fixture.module->items().refresh();
        // Clearing the box first turns the click into an attempt to tick it, which two components
        // refuse.
        costDivide.setChecked(false);
        costDivide.click();
        QVERIFY(!costDivide.isChecked());
        QCOMPARE(s.messages().texts(), QStringList{TfrmStock_Pkg::kOneToOneOnly});
        // No item at all is left flagged.
        QCOMPARE(s.fixture.count("MAS_STOCK", "M_COST_EFFECT = 'T'"), 0);
    }

    // The package window keeps a bookmark among its components to go back to.
    void packageKeepsABookmark() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        // Two components are needed so that Next lands on a different row.
        for (const char *component : {"C1", "C2"})
            s.addComponent(QString::fromLatin1(component));
        QVERIFY(s.fixture.locateItem("PK-PK"));
        TfrmStock_Pkg window(*s.fixture.module, *s.host, false);
        window.show();
        // Button clicks need the window to be exposed first.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        FileNavigator &navigator = window.panel().navigator();
        QVERIFY(navigator.button(Command::SaveBookmark) &&
                navigator.button(Command::RestoreBookmark));
        Table &components = s.fixture.module->components();
        QTest::mouseClick(navigator.button(Command::First), Qt::LeftButton);
        const QString first = components.text("M_HMPLUCODE");
        QTest::mouseClick(navigator.button(Command::SaveBookmark), Qt::LeftButton);
        QTest::mouseClick(navigator.button(Command::Next), Qt::LeftButton);
        QVERIFY(components.text("M_HMPLUCODE") != first);
        QTest::mouseClick(navigator.button(Command::RestoreBookmark), Qt::LeftButton);
        QCOMPARE(components.text("M_HMPLUCODE"), first);
    }

    // A second component typed into the shown grid clears "Cost Divide": the warning, the
    // stored flag and the box on screen all say so.
    void secondComponentUnticksCostDivide() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        s.addComponent("C1");
        s.fixture.exec("UPDATE MAS_STOCK SET M_COST_EFFECT = 'T' WHERE M_PLUCODE = 'PK'");
        QVERIFY(s.fixture.locateItem("PK-PK"));
        TfrmStock_Pkg window(*s.fixture.module, *s.host, false);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(window.costDivide().isChecked());
        QTest::mouseClick(window.panel().navigator().button(Command::Insert), Qt::LeftButton);
        // Iterating QByteArrayLiteral yields only its two letters, so C and then 2 are typed.
        for (const char key : QByteArrayLiteral("C2"))
            QTest::keyClick(QApplication::focusWidget(), key);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Waits until the typed code reaches the table before posting.
        QTRY_COMPARE(s.fixture.module->components().text("M_HMPLUCODE"), QStringLiteral("C2"));
        QTest::mouseClick(window.panel().navigator().button(Command::Post), Qt::LeftButton);
        QCOMPARE(s.fixture.count("MAS_STOCK_HM", "M_PLULINKID = 'PK-PK'"), 2);
        // The warning goes through the stock module's messages, not the session's.
        QCOMPARE(s.fixture.messages.texts(), QStringList{PackageComponentRules::kCostDivideOff});
        QCOMPARE(s.fixture.count("MAS_STOCK", "M_PLUCODE = 'PK' AND M_COST_EFFECT = 'F'"), 1);
        QVERIFY(!window.costDivide().isChecked());
    }

    void utilitiesUpdateTheTickedPackagesAndGoToOne() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        s.fixture.addItem("PK2", "CP");
        // PK and PK2 both hold C1 at quantity 3, so the dialog for C1 lists two packages.
        for (const char *package : {"PK", "PK2"})
            s.fixture.exec("INSERT INTO MAS_STOCK_HM (M_PLUCODE, M_LINKCODE, M_PLULINKID, "
                           "M_HMPLUCODE, M_HMLINKCODE, M_HMPLULINKID, M_QTY) "
                           "VALUES (?, ?, ?, 'C1', 'C1', 'C1-C1', 3)",
                           {package, package, QString(package) + "-" + package});
        // C1 is located so that the dialog lists the packages that hold it.
        QVERIFY(s.fixture.locateItem("C1-C1"));
        TdlgUpdPkgCost dialog(*s.fixture.module, *s.host);
        dialog.show();
        QCOMPARE(dialog.list().topLevelItemCount(), 2);
        // Nothing is ticked yet, so the update is refused with a message.
        dialog.button("updateBothCost").click();
        QCOMPARE(s.messages().texts(),
                 QStringList{
                     QStringLiteral("No Selection !\r\nPlease tick at least one from the list.")});

        // Row 1 is PK2. Updating only the unit cost gives PK2 C1's 2 x 3 = 6 and leaves PK at 0.
        dialog.setTicked(1, true);
        dialog.button("updateUnitCost").click();
        QCOMPARE(
            s.fixture.scalar("SELECT M_UNITCOST FROM MAS_STOCK WHERE M_PLUCODE = 'PK2'").toDouble(),
            6.0);
        QCOMPARE(
            s.fixture.scalar("SELECT M_UNITCOST FROM MAS_STOCK WHERE M_PLUCODE = 'PK'").toDouble(),
            0.0);
        // The list row shows the new cost at two decimals.
        QCOMPARE(dialog.list().topLevelItem(1)->text(TdlgUpdPkgCost::UnitCost),
                 QStringLiteral("6.00"));
        dialog.setTicked(1, true);
        // Go To hides the dialog and moves the items table to the ticked package.
        dialog.button("goTo").click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(s.fixture.module->items().text("M_PLULINKID"), QStringLiteral("PK2-PK2"));
    }

    // A changed offer price is marked and only marked cells are offered.
    void matrixOffersTheChangedPrices() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        addMatrix(s.fixture);
        SqlRunner sql(s.fixture.direct->database(), s.messages());
        AttrSizeInput input(sql, s.messages(), "AS");
        // No items table is passed, but an offer code and levels are, so the matrix takes offer
        // prices rather than package quantities.
        TdlgAttrSizeInput dialog(
            input, *input.layout(), s.fixture.settings.pricing,
            {nullptr, "PWP1", {{"L1", "Retail", "Runcit"}, {"L2", "Staff", "Kakitangan"}}});
        dialog.show();
        QTableWidget &matrix = dialog.matrix();
        // The matrix stays hidden until a level is picked.
        QVERIFY(!matrix.isVisible());
        // The levels are listed with their descriptions; the box shows the code picked.
        QComboBox &levels = dialog.priceLevel();
        levels.showPopup();
        // Each listed level shows its code, description and other description. L1 sits in row 1,
        // so Down then Return picks it.
        QCOMPARE(listedRow(levels, 1), (QStringList{"L1", "Retail", "Runcit"}));
        QTest::keyClick(levels.view(), Qt::Key_Down);
        QTest::keyClick(levels.view(), Qt::Key_Return);
        QCOMPARE(levels.currentText(), QStringLiteral("L1"));
        QVERIFY(matrix.isVisible());
        QCOMPARE(matrix.horizontalHeaderItem(2)->text(), QStringLiteral("L"));
        // Blue L has no child, so its cell shows kNil and cannot be edited.
        QCOMPARE(matrix.item(1, 2)->text(), TdlgAttrSizeInput::kNil);
        QVERIFY(!(matrix.item(1, 2)->flags() & Qt::ItemIsEditable));
        // 8 differs from Red M's ordinary L1 price of 10, so the cell is marked with >>.
        matrix.item(0, 1)->setText("8");
        QCOMPARE(matrix.item(0, 1)->text(), QStringLiteral("8.00 >>"));
        // 10 equals Red S's ordinary price, so it is formatted but not marked.
        matrix.item(0, 0)->setText("10");
        QCOMPARE(matrix.item(0, 0)->text(), QStringLiteral("10.00"));
        dialog.findChild<QPushButton *>("ok")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Only the marked Red M cell becomes an offer row.
        QCOMPARE(s.fixture.count("MAS_STOCK_PURC_AMT", "M_LINKCODE = 'AS-002-001' AND M_PRICE = 8"),
                 1);
        QCOMPARE(s.fixture.count("MAS_STOCK_PURC_AMT"), 1);
    }

    void matrixSetsThePackagesQuantities() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        addMatrix(s.fixture);
        QVERIFY(s.fixture.locateItem("PK-PK"));
        SqlRunner sql(s.fixture.direct->database(), s.messages());
        AttrSizeInput input(sql, s.messages(), "AS");
        // Passing the items table and no offer code makes the matrix set the located package's
        // quantities, shown at three decimals.
        TdlgAttrSizeInput dialog(input, *input.layout(), s.fixture.settings.pricing,
                                 {&s.fixture.module->items(), {}, {}});
        dialog.show();
        QTableWidget &matrix = dialog.matrix();
        QCOMPARE(matrix.item(1, 2)->text(), QStringLiteral("0.000"));
        // The comma is dropped, so the cell reads 15.
        matrix.item(0, 0)->setText("1,5");
        QCOMPARE(matrix.item(0, 0)->text(), QStringLiteral("15.000"));
        matrix.setCurrentCell(0, 0);
        // Copies the current cell's 15 into the other cells.
        dialog.copyToAll();
        matrix.item(1, 2)->setText("0"); // Blue L has no child
        dialog.findChild<QPushButton *>("ok")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Five children get 15 each, and the zeroed Blue L cell writes no row.
        QCOMPARE(s.fixture.count("MAS_STOCK_HM", "M_PLULINKID = 'PK-PK' AND M_QTY = 15"), 5);
    }

    // An offer item's "P.Level" is picked in the grid from the levels listed with their
    // description and other description; the cell keeps the code.
    void offerItemLevelIsPickedFromTheLevels() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        // Only L1 gets an other description, so L2's third column is listed empty.
        s.fixture.exec("UPDATE MAS_PRICELEVEL SET M_ODESC = 'Runcit' WHERE M_CODE = 'L1'");
        s.fixture.exec("INSERT INTO MAS_PURCHASE_AMOUNT (M_CODE, M_DESC) VALUES ('PWP1', 'Spend')");
        s.fixture.exec("INSERT INTO MAS_STOCK_PURC_AMT (M_CODE, M_PLUCODE, M_LINKCODE, "
                       "M_PLULINKID, M_LEVEL, M_PRICE, M_QTY) VALUES ('PWP1', 'C1', 'C1', "
                       "'C1-C1', 'L2', 1.5, 1)");
        QVERIFY(s.fixture.locateItem("C1-C1"));
        TfrmStock_PWP window(*s.fixture.module, *s.host, false);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        BrowseGrid &grid = window.offerItems().grid();
        int level = 0;
        // The M_LEVEL column's index is found by field name instead of a fixed position.
        while (grid.columns().at(level).field != QLatin1String("M_LEVEL"))
            ++level;
        // Refreshing the offers loads PWP1 and its single item.
        QTest::mouseClick(window.offers().navigator().button(Command::Refresh), Qt::LeftButton);
        QTRY_COMPARE(grid.model()->rowCount(), 1);
        QTest::mouseClick(window.offerItems().navigator().button(Command::Edit), Qt::LeftButton);
        grid.setFocus();
        grid.setCurrentIndex(grid.model()->index(0, level));
        // F2 opens the cell's editor, which must be a combo box holding the stored code.
        QTest::keyClick(&grid, Qt::Key_F2);
        auto *levels = qobject_cast<QComboBox *>(QApplication::focusWidget());
        QVERIFY2(levels, QApplication::focusWidget()
                             ? QApplication::focusWidget()->metaObject()->className()
                             : "no focus");
        QCOMPARE(levels->currentText(), QStringLiteral("L2"));
        levels->showPopup();
        // Unlike the matrix dialog's list, the levels here start at row 0.
        QCOMPARE(listedRow(*levels, 0), (QStringList{"L1", "Retail", "Runcit"}));
        QCOMPARE(listedRow(*levels, 1), (QStringList{"L2", "Staff", ""}));
        QTest::keyClick(levels->view(), Qt::Key_Up);
        QTest::keyClick(levels->view(), Qt::Key_Return);
        QCOMPARE(levels->currentText(), QStringLiteral("L1"));
        // Return on the combo commits its code to the cell before the post.
        QTest::keyClick(levels, Qt::Key_Return);
        QTest::mouseClick(window.offerItems().navigator().button(Command::Post), Qt::LeftButton);
        QCOMPARE(s.fixture.count("MAS_STOCK_PURC_AMT", "M_CODE = 'PWP1' AND M_LEVEL = 'L1'"), 1);
        // After the post, the grid shows the level's code, not its description.
        QCOMPARE(grid.model()->index(0, level).data().toString(), QStringLiteral("L1"));
    }

    void offersAndTheirItems() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        // C1 gets an L2 row at quantity 1 and an L1 row at quantity 2.
        s.fixture.exec("INSERT INTO MAS_STOCK_PRICE (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_LEVEL, "
                       "M_QTY, M_OFQTY, M_PRICE, M_SUBTOTAL, M_TAX_RATE, M_TAX_INCLUSIVE, "
                       "M_MIX_MATCH) VALUES ('C1', 'C1', 'C1-C1', 'L2', 1, 1, 4, 4, 0, 'F', 'N'), "
                       "('C1', 'C1', 'C1-C1', 'L1', 2, 2, 7, 7, 0, 'F', 'N')");
        QVERIFY(s.fixture.locateItem("C1-C1"));
        TfrmStock_PWP window(*s.fixture.module, *s.host, false);
        window.show();
        // The pricing reference lists only the L2 row, so next() finds no second row.
        QCOMPARE(window.pricingReference().text("M_LEVEL"), QStringLiteral("L2"));
        QVERIFY(!window.pricingReference().next());

        Table &offers = s.fixture.module->purchaseOffers();
        Session::run(window.offers(), Command::Insert);
        QCOMPARE(offers.text("M_TIMEACTIVE"), QStringLiteral("F"));
        QVERIFY(offers.setValue("M_CODE", "PWP1"));
        QVERIFY(offers.setValue("M_PRICETO", 100.0));
        Table &items = s.fixture.module->purchaseOfferItems();
        Session::run(window.offerItems(), Command::Insert); // posts the offer first
        QCOMPARE(s.fixture.count("MAS_PURCHASE_AMOUNT", "M_CODE = 'PWP1' AND M_PRICETO = 100"), 1);
        // An unknown code is refused by the setter.
        QVERIFY(!items.setValue("M_PLUCODE", "NOPE"));
        QVERIFY(items.setValue("M_PLUCODE", "C2"));
        QCOMPARE(items.text("M_PLULINKID"), QStringLiteral("C2-C2"));
        // A new offer item starts at level L1 and quantity 1.
        QCOMPARE(items.text("M_LEVEL"), QStringLiteral("L1"));
        QCOMPARE(items.number("M_QTY"), 1.0);
        QVERIFY(items.setValue("M_PRICE", 1.5));
        // At most a negative number of units is no offer.
        QVERIFY(items.setValue("M_QTY", -3.0));
        Session::run(window.offerItems(), Command::Post);
        QCOMPARE(
            s.fixture.messages.texts(),
            QStringList{QStringLiteral("Max.Qty Below Zero !\r\nPlease key in 0 or more units.")});
        // The refused post keeps the row in Insert, so it can still be corrected.
        QCOMPARE(items.state(), Table::State::Insert);
        // The messages are cleared so that the later check sees only the delete refusal.
        s.fixture.messages.clear();
        QVERIFY(items.setValue("M_QTY", 1.0));
        Session::run(window.offerItems(), Command::Post);
        QCOMPARE(s.fixture.count("MAS_STOCK_PURC_AMT", "M_CODE = 'PWP1' AND M_LINKCODE = 'C2' "
                                                       "AND M_LEVEL = 'L1' AND M_PRICE = 1.5"),
                 1);

        // Both the host's and the stock module's delete rights are removed, and the confirmation
        // is answered yes, so only the rights stop the delete.
        s.host->rights.remove(MasterFile::kDeleteRight);
        s.fixture.rights.remove(StockRight::kDelete);
        s.messages().answer(true);
        Session::run(window.offers(), Command::Delete);
        // The offer is still there after the delete is refused.
        QCOMPARE(s.fixture.count("MAS_PURCHASE_AMOUNT"), 1);
        QCOMPARE(s.messages().texts().first(), QStringLiteral("Plu Code Not Found !"));
        // The stock module tells its refusals through its own messages.
        QCOMPARE(
            s.fixture.messages.texts(),
            QStringList{QStringLiteral("Delete Denied !\r\n\r\nUser Not Allow To Delete Record")});
    }
};

// QTEST_MAIN, unlike the two GUI-less tests, creates a QApplication, which the widgets need.
QTEST_MAIN(TestPackageWindows)
#include "tst_packagewindows.moc"
