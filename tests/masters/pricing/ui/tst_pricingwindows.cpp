/*
 * Opens the pricing windows (price level, measurement, tax master and taxable) on a scratch store
 * through a fake window host and drives them as a user would. It uses navigator clicks and key
 * presses into named child widgets, with direct Table calls where typing adds nothing. Windows 20
 * and 43 come from PricingWindowFactories through WindowWalk, which also gives the click,
 * post-stamp-print and fit checks; the tax windows are built directly from the host. PrintingHost
 * captures printed text, and FakeFileWindowHost carries config, rights and scripted messages.
 * Direct DatabaseConnections seed or read the tables behind the windows' backs.
 */
#include "data/DatabaseConnection.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/DetailPanel.h"
#include "data/ui/LookupComboBox.h"
#include "masters/pos/ui/WindowWalk.h"
#include "masters/pricing/ui/PricingWindowFactories.h"
#include "masters/pricing/ui/TfrmMeasurement.h"
#include "masters/pricing/ui/TfrmTaxMaster.h"
#include "masters/pricing/ui/TfrmTaxable.h"
#include "support/TestStore.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>

// Price levels, measurements and the two tax windows as the user meets them.
class TestPricingWindows : public QObject {
    Q_OBJECT

private:
    using Command = FileNavigator::Command;

private slots:
    // Each row pairs a window number with the file code its post stamps and the title its listing
    // prints.
    void insertPostStampAndPrint_data() {
        QTest::addColumn<int>("windowNumber");
        QTest::addColumn<QString>("fileCode");
        QTest::addColumn<QString>("title");
        QTest::newRow("Price Level") << 20 << "PRICEL"
                                     << "Price Level Listing";
        QTest::newRow("Measurement") << 43 << "MEASUR"
                                     << "Measurement Listing";
    }
    void insertPostStampAndPrint() {
        QFETCH(int, windowNumber);
        QFETCH(QString, fileCode);
        QFETCH(QString, title);
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        PrintingHost host(store.settings(), store.folder());
        // WindowWalk::open builds the window from the factory list by its number; the unique_ptr
        // owns it because it has no parent.
        std::unique_ptr<TfrmFileMain> window(
            WindowWalk::open(PricingWindowFactories::factories(), windowNumber, host));
        QVERIFY(window);
        window->show();
        // Insert goes through the navigator as a click would, so the table is in insert state
        // before the fields are set.
        WindowWalk::click(*window, Command::Insert);
        QVERIFY(window->table().setValue("M_CODE", "BOX"));
        QVERIFY(window->table().setValue("M_DESC", "Carton box"));
        // Posts the new record, then checks the stamp for the file code and that the printed
        // listing holds both the title and the description.
        WindowWalk::checkPostStampAndPrint(*window, host, fileCode, {title, "Carton box"});
    }

    void editPagesFitTheScreen_data() {
        QTest::addColumn<int>("windowNumber");
        QTest::newRow("Price Level") << 20;
        QTest::newRow("Measurement") << 43;
    }
    void editPagesFitTheScreen() {
        QFETCH(int, windowNumber);
        // The fit check builds the window itself from the same factories.
        WindowWalk::checkEditPageFits(PricingWindowFactories::factories(), windowNumber);
    }

    void autoAddShowsOnlyWhenTheChainUsesIt_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("visible");
        // Only "T" shows the box; a blank setting hides it.
        QTest::newRow("T") << "T" << true;
        QTest::newRow("blank") << "" << false;
    }
    void autoAddShowsOnlyWhenTheChainUsesIt() {
        QFETCH(QString, setting);
        QFETCH(bool, visible);
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        // The setting goes into the host's config before the window is built, so the window meets
        // it as it opens.
        host.config.general.autoAddDefinedPriceLevel = setting;
        std::unique_ptr<TfrmFileMain> window(
            WindowWalk::open(PricingWindowFactories::factories(), 20, host));
        window->show();
        auto *autoAdd = window->findChild<QCheckBox *>(QStringLiteral("autoAdd"));
        QVERIFY(autoAdd);
        // isVisible() is true only when every ancestor is shown too, so the Edit page must be up
        // before the check.
        window->showEditPage();
        QCOMPARE(autoAdd->isVisible(), visible);
        WindowWalk::click(*window, Command::Insert);
        // Whatever the setting, a new record starts with M_AUTO_ADD as F.
        QCOMPARE(window->table().text("M_AUTO_ADD"), QStringLiteral("F"));
    }

    // A link started from the Browse page's navigator is typed on the Edit page.
    void linksAreTypedOnTheEditPage() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        std::unique_ptr<TfrmFileMain> window(
            WindowWalk::open(PricingWindowFactories::factories(), 43, host));
        auto *measurement = qobject_cast<TfrmMeasurement *>(window.get());
        QVERIFY(measurement);
        window->show();
        // After each post the window stays on the Edit page, which is checked below as page index
        // 1.
        for (const char *code : {"PCS", "BOX"}) {
            WindowWalk::click(*window, Command::Insert);
            window->table().setValue("M_CODE", code);
            WindowWalk::click(*window, Command::Post);
        }
        QCOMPARE(window->pages().currentIndex(), 1);
        window->showBrowsePage();
        // The measurement window has two link panels, one on each page; the one that is not
        // editLinks() belongs to the Browse page.
        const QList<DetailPanel *> panels = window->findChildren<DetailPanel *>();
        QCOMPARE(panels.size(), 2);
        DetailPanel *browsePanel =
            panels.first() == &measurement->editLinks() ? panels.last() : panels.first();
        // Starting a link on the Browse page switches the window to the Edit page for typing.
        QTest::mouseClick(browsePanel->navigator().button(Command::Insert), Qt::LeftButton);
        QCOMPARE(window->pages().currentIndex(), 1);
        Table &links = measurement->links().table();
        // The new link takes the measurement shown, BOX, which was the last one posted.
        QCOMPARE(links.text("M_CODE"), QStringLiteral("BOX"));
        auto *quantity = window->findChild<QLineEdit *>(QStringLiteral("quantity"));
        QVERIFY(quantity);
        // The quantity is typed into its line edit so the value reaches the table through the
        // field mapping; the quantity code is set on the table directly.
        QTest::keyClicks(quantity, "12");
        links.setValue("M_QTYCODE", "PCS");
        QTest::mouseClick(measurement->editLinks().navigator().button(Command::Post),
                          Qt::LeftButton);
        // Being back in Browse state means the post was accepted, with the typed 12 stored.
        QCOMPARE(links.state(), Table::State::Browse);
        QCOMPARE(links.number("M_QTY"), 12.0);
        // Any message shown during the walk fails the test, and its texts, joined with '|', become
        // the failure message.
        QVERIFY2(host.scripted.entries().isEmpty(), qPrintable(host.scripted.texts().join('|')));
    }

    // The link's picker lists the measurements by code with both descriptions; its quantity
    // takes at most three decimals. The slots' tax codes show each with its name and rate.
    void listsAndQuantityAsTyped() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        std::unique_ptr<TfrmFileMain> window(
            WindowWalk::open(PricingWindowFactories::factories(), 43, host));
        auto *measurement = qobject_cast<TfrmMeasurement *>(window.get());
        window->show();
        // Waits until the window is on screen so that the popup and the mouse clicks below reach
        // real widgets.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Entered out of order, each with a second description in M_ODESC, so that both the
        // picker's order and its columns can be checked.
        for (const auto &[code, other] : QList<std::pair<QString, QString>>{
                 {"PCS", "Stueck"}, {"BOX", "Kiste"}, {"CTN", "Karton"}}) {
            WindowWalk::click(*window, Command::Insert);
            window->table().setValue("M_CODE", code);
            window->table().setValue("M_ODESC", other);
            WindowWalk::click(*window, Command::Post);
        }
        QTest::mouseClick(measurement->editLinks().navigator().button(Command::Insert),
                          Qt::LeftButton);
        auto *picker = window->findChild<LookupComboBox *>(QStringLiteral("measurement"));
        QVERIFY(picker);
        picker->showPopup();
        QStringList listed;
        // Reads column 0, the code, and column 2, the second description, of each row while the
        // popup is open.
        for (int row = 0; row < picker->model()->rowCount(); ++row)
            listed.append(picker->model()->index(row, 0).data().toString() + u' ' +
                          picker->model()->index(row, 2).data().toString());
        picker->hidePopup();
        // Listed by code as BOX, CTN, PCS, not in the order entered.
        QCOMPARE(listed, (QStringList{"BOX Kiste", "CTN Karton", "PCS Stueck"}));
        auto *quantity = window->findChild<QLineEdit *>(QStringLiteral("quantity"));
        QTest::mouseClick(quantity, Qt::LeftButton);
        QTest::keyClicks(quantity, "1.23456");
        // The input stops at the third decimal: 1.23456 shows 1.234, not the rounded 1.235.
        QCOMPARE(quantity->text(), QStringLiteral("1.234"));

        // A separate named connection seeds the tax codes before TfrmTaxable is built, so the
        // taxable window loads them.
        DatabaseConnection direct(QStringLiteral("CoTestTaxCodes"), DatabaseAlias::QuorApp,
                                  store.settings());
        QSqlQuery(direct.database())
            .exec("INSERT INTO MAS_TAX (M_CODE, M_DESC, M_RATE, M_TAX_GROUP) VALUES ('ZR', "
                  "'Zero rated', 0, 'S'), ('SR', 'Standard rated', 7, 'S'), ('IN', 'Input', 7, "
                  "'P')");
        TfrmTaxable taxable(host);
        auto *codes = taxable.findChild<LookupComboBox *>(QStringLiteral("taxCode"));
        QVERIFY(codes);
        QStringList shown;
        for (int row = 0; row < codes->model()->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < codes->model()->columnCount(); ++column)
                cells.append(codes->model()->index(row, column).data().toString());
            shown.append(cells.join(u'|'));
        }
        // Only the two rows with group 'S' appear, sorted by code, each rate shown with two
        // decimals (7 as 7.00); IN, in group 'P', is left out.
        QCOMPARE(shown, (QStringList{"SR|Standard rated|7.00", "ZR|Zero rated|0.00"}));
    }

    // Both grids take their titles from the language file of the current language.
    void gridTitlesComeFromTheLanguageFile() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        // A host whose language file path points at the file written below.
        struct LanguageHost : FakeFileWindowHost {
            using FakeFileWindowHost::FakeFileWindowHost;
            QString languageFilePath() const override { return path; }
            QString path;
        } host(store.settings(), store.folder());
        host.path = store.folder() + QStringLiteral("/QydPos.MYS.ini");
        QFile file(host.path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Writes a DBGRID section with titles for M_DESC and M_QTY, each line ended with CR LF.
        file.write("[DBGRID]\r\nM_DESC=Keterangan\r\nM_QTY=Kuantiti\r\n");
        file.close();
        std::unique_ptr<TfrmFileMain> window(
            WindowWalk::open(PricingWindowFactories::factories(), 43, host));
        auto *measurement = qobject_cast<TfrmMeasurement *>(window.get());
        QVERIFY(measurement);
        const auto title = [](const QAbstractItemView &grid, int column) {
            return grid.model()->headerData(column, Qt::Horizontal).toString();
        };
        const QList<BrowseGrid *> grids = window->findChildren<BrowseGrid *>();
        QStringList measurementTitles;
        for (const BrowseGrid *grid : grids)
            measurementTitles.append(title(*grid, 1));
        // Column 1 of at least one of the window's grids shows the M_DESC title from the file.
        QVERIFY(measurementTitles.contains("Keterangan"));
        QCOMPARE(title(measurement->editLinks().grid(), 0), QStringLiteral("Kuantiti"));
        // The file has no title for this column, so its built-in one stays.
        QCOMPARE(title(measurement->editLinks().grid(), 1), QStringLiteral("Measurement"));
    }

    // The tax windows change what every till computes: without the right to change master files
    // they only show.
    void taxWindowsNeedTheChangeRight_data() {
        QTest::addColumn<bool>("mayChange");
        QTest::newRow("with CHGMAS") << true;
        QTest::newRow("without") << false;
    }
    void taxWindowsNeedTheChangeRight() {
        QFETCH(bool, mayChange);
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        if (!mayChange)
            host.rights.remove(MasterFile::kChangeRight);
        TfrmTaxMaster codes(host);
        codes.show();
        // Both code lists, on pages 0 and 1 of the tax master, follow the same right.
        QCOMPARE(codes.codes(0).isReadOnly(), !mayChange);
        QCOMPARE(codes.codes(1).isReadOnly(), !mayChange);
        // The counter label reports on the list of the page shown: one after a post on page 0, and
        // zero again once page 1 is shown.
        QCOMPARE(codes.recordCount().text(), QStringLiteral("Total Record : 0"));
        if (mayChange) {
            Table &sales = codes.codes(0).table();
            QVERIFY(sales.insert() && sales.setValue("M_CODE", "SR") && sales.post());
            QCOMPARE(codes.recordCount().text(), QStringLiteral("Total Record : 1"));
            codes.pages().setCurrentIndex(1);
            QCOMPARE(codes.recordCount().text(), QStringLiteral("Total Record : 0"));
        }

        TfrmTaxable taxable(host);
        QCOMPARE(taxable.taxSlots().isReadOnly(), !mayChange);
        // Only a group that may change them makes the four slots.
        QCOMPARE(taxable.taxSlots().table().recordCount(), mayChange ? 4 : 0);
    }

    // "Close" takes the whole frame away, saving a slot still being changed.
    void closeButtonClosesTheFrame() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        QMdiArea area;
        // The subwindow takes ownership of the form; with WA_DeleteOnClose, closing the frame
        // deletes both.
        auto *taxable = new TfrmTaxable(host);
        // A QPointer turns null when the frame is deleted, which is how the test sees that the
        // close happened.
        QPointer<QMdiSubWindow> frame = area.addSubWindow(taxable);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        area.show();
        frame->show();
        Table &slots_ = taxable->taxSlots().table();
        // After opening, the slot table stands on a slot; it is put into edit and left unposted
        // before Close is clicked.
        QVERIFY(slots_.edit());
        QVERIFY(slots_.setValue("M_DESC", "Service tax"));
        // The form's first QPushButton is expected to be its Close button.
        auto *close = taxable->findChild<QPushButton *>();
        QVERIFY(close && close->text() == QStringLiteral("Close"));
        QTest::mouseClick(close, Qt::LeftButton);
        // Deletion after close is deferred; delivering the DeferredDelete events now lets the
        // frame actually go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(frame.isNull());
        QVERIFY(area.subWindowList().isEmpty());

        // A fresh connection reads TAX1 from the database, proving the pending edit was posted on
        // close rather than dropped.
        DatabaseConnection check(QStringLiteral("check"), DatabaseAlias::QuorApp, store.settings());
        QSqlQuery query(check.database());
        QVERIFY(query.exec("SELECT M_DESC FROM MAS_TAX WHERE M_CODE = 'TAX1'"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("Service tax"));
    }
};

// QTEST_MAIN provides main() with a QApplication, which the widgets need.
QTEST_MAIN(TestPricingWindows)
#include "tst_pricingwindows.moc"
