/*
 * Drives the stock window's import and export commands end to end against a test store and checks
 * what the user would see. Each test builds a Session, whose fixture starts the store, then a
 * FakeFileWindowHost and a TfrmStock over it. Dialogs that the commands open modally are handled
 * by callbacks queued through whenModal before the command runs. Results are read from the host's
 * scripted message texts, from the window's record count, and from SQL run against the fixture's
 * tables. initTestCase registers the transfer tools once, before any test runs.
 */
#include "stock/transfer/SheetFixtures.h"
#include "stock/transfer/TransferFixture.h"

#include "data/master/RightCheck.h"
#include "data/ui/FakeFileWindowHost.h"
#include "stock/transfer/ExcelImportLog.h"
#include "stock/transfer/SheetWorkList.h"
#include "stock/transfer/ui/TdlgDataDetail.h"
#include "stock/transfer/ui/TdlgEslExport.h"
#include "stock/transfer/ui/TransferStockTools.h"
#include "stock/ui/StockTools.h"
#include "stock/ui/TfrmStock.h"
#include "support/ModalWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

// The import and export commands as the stock window runs them.
class TestTransferStockTools : public QObject {
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the window goes before the host it was built
    // over, and the host goes before the fixture whose settings and folder it uses.
    struct Session {
        explicit Session(SqlDialect dialect = SqlDialect::Sqlite) : fixture(dialect) {}

        TransferFixture fixture;
        std::unique_ptr<FakeFileWindowHost> host;
        std::unique_ptr<TfrmStock> window;

        // The window opens with the host's default rights, or with these.
        bool start(const QSet<QString> &rights = {}) {
            // If the store cannot start, host and window stay null and the caller's QVERIFY stops
            // the test.
            if (!fixture.start())
                return false;
            host = std::make_unique<FakeFileWindowHost>(fixture.store.settings(),
                                                        fixture.store.folder());
            // An empty set keeps the host's default rights, so this call cannot be used to start a
            // user with no rights at all.
            if (!rights.isEmpty())
                host->rights = rights;
            // This is set before the window is constructed so the window sees store S001 as its
            // default.
            host->config.store.defaultStore = QStringLiteral("S001");
            window = std::make_unique<TfrmStock>(*host);
            return true;
        }
    };

    // Runs check on the modal dialog of type T once it is up (progress dialogs may come first),
    // then closes it, accepted or not.
    template <typename T>
    static void whenModal(const std::function<void(T &)> &check, bool accept) {
        // check and accept are copied into the callback because it runs later, when the dialog
        // shows, after whenModal has returned.
        whenShown<T>([check, accept](T *dialog) {
            check(*dialog);
            accept ? dialog->accept() : dialog->reject();
        });
    }

    // Imports the rows under the headings through "Data Detail" and its OK; what the dialog
    // showed: its pass and error counts, then each row's result.
    static QStringList importSheetWithOk(Session &s, const QList<QStringList> &rows) {
        const QString file = s.fixture.store.folder() + QStringLiteral("/items.xlsx");
        // The headings row is prepended to the given rows. If the write fails, the one-item result
        // makes the caller's comparison fail with the reason.
        if (!SheetFixtures::writeXlsx(file, QList<QStringList>{SheetFixtures::headings()} + rows))
            return {QStringLiteral("cannot write the workbook")};
        QStringList shown;
        // This is queued before importSpreadsheet because the dialog opens inside that call; shown
        // is filled while the import runs.
        whenModal<TdlgDataDetail>(
            [&shown](TdlgDataDetail &detail) {
                shown << detail.findChild<QLabel *>("lblPass")->text()
                      << detail.findChild<QLabel *>("lblError")->text();
                const QAbstractItemModel *grid = detail.findChild<QTableView *>()->model();
                // Only the log column is collected, one entry per grid row, after the pass and
                // error labels.
                for (int row = 0; row < grid->rowCount(); ++row)
                    shown << grid->index(row, SheetWorkList::kLogColumn).data().toString();
            },
            true);
        TransferStockTools::importSpreadsheet(*s.window, file);
        return shown;
    }

private slots:
    // Registers every transfer tool once for the whole run, so StockTools::find and the shortcuts
    // can resolve them.
    void initTestCase() { TransferStockTools::registerAll(); }

    void textImportShowsCountsAndNewItems() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        const QString file =
            s.fixture.writeFile("items.txt", importLine() + importLine({{1, "P2"}, {5, "B2"}}));
        TransferStockTools::importTextFile(*s.window, file);
        // Two new and none edited. The text, its spelling and its \n\r pairs must match exactly.
        QCOMPARE(s.host->scripted.texts(),
                 QStringList{"Text Import Done !\n\r\n\rNew Record : 2\n\rEdit Redord : 0\n\r"
                             "File Encoding : UTF-8"});
        QCOMPARE(s.window->table().recordCount(), 2);
    }

    // A line that gives an item a new barcode replaces the old one, which another item may
    // then take.
    void textImportReplacesTheItemsOldBarcode_data() { TestStore::addDialectRows(); }
    void textImportReplacesTheItemsOldBarcode() {
        QFETCH(SqlDialect, dialect);
        Session s(dialect);
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        // K001 is imported and then changed from ...016 to ...023, which counts as one edit. K002
        // then takes ...016, freed by that change, giving 2 new and 1 edit.
        const QString file = s.fixture.writeFile(
            "items.txt", importLine({{1, "K001"}, {5, "9555400000016"}, {6, "K001"}}) +
                             importLine({{1, "K001"}, {5, "9555400000023"}, {6, "K001"}}) +
                             importLine({{1, "K002"}, {5, "9555400000016"}, {6, "K002"}}));
        TransferStockTools::importTextFile(*s.window, file);
        QCOMPARE(s.host->scripted.texts(),
                 QStringList{"Text Import Done !\n\r\n\rNew Record : 2\n\rEdit Redord : 1\n\r"
                             "File Encoding : UTF-8"});
        // Exactly one barcode row is left per item, so the old K001 barcode was removed rather
        // than kept.
        QCOMPARE(s.fixture.column("SELECT M_PLULINKID || '=' || M_BARCODE FROM MAS_STOCK_BARCODE "
                                  "ORDER BY M_PLULINKID"),
                 (QVariantList{"K001-K001=9555400000023", "K002-K002=9555400000016"}));
    }

    void spreadsheetImportShowsDataDetailFirst_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK imports") << true;
        QTest::newRow("Cancel imports nothing") << false;
    }
    void spreadsheetImportShowsDataDetailFirst() {
        QFETCH(bool, ok);
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        const QString file = s.fixture.store.folder() + QStringLiteral("/items.xlsx");
        // The second row repeats code 1001 with column 3 set to B9 and is expected to fail, which
        // gives Pass 1 and Error 1.
        QVERIFY(SheetFixtures::writeXlsx(file, {SheetFixtures::headings(),
                                                SheetFixtures::passingRow("1001"),
                                                SheetFixtures::passingRow("1001", {{3, "B9"}})}));
        whenModal<TdlgDataDetail>(
            [](TdlgDataDetail &detail) {
                QCOMPARE(detail.windowTitle(), QStringLiteral("Data Detail"));
                QCOMPARE(detail.findChild<QLabel *>("lblPass")->text(), QStringLiteral("Pass : 1"));
                QCOMPARE(detail.findChild<QLabel *>("lblError")->text(),
                         QStringLiteral("Error : 1"));
                const QAbstractItemModel *grid = detail.findChild<QTableView *>()->model();
                QCOMPARE(grid->rowCount(), 2);
                // Failing rows are painted red; a passing row has no foreground role set at all.
                QCOMPARE(grid->data(grid->index(1, 0), Qt::ForegroundRole).value<QColor>(),
                         QColor(Qt::red));
                QVERIFY(!grid->data(grid->index(0, 0), Qt::ForegroundRole).isValid());
            },
            ok);
        TransferStockTools::importSpreadsheet(*s.window, file);
        // With Cancel, no message is shown and no record is stored.
        QCOMPARE(s.host->scripted.texts(), ok ? QStringList{"Import Done!"} : QStringList{});
        QCOMPARE(s.window->table().recordCount(), ok ? 1 : 0);
    }

    // A number cell that is no number: "Data Detail" still shows every row's result, but OK
    // imports nothing and the closing message and the log say why.
    void spreadsheetImportWithANumberCellThatIsNoNumberImportsNothing_data() {
        TestStore::addDialectRows();
    }
    void spreadsheetImportWithANumberCellThatIsNoNumberImportsNothing() {
        QFETCH(SqlDialect, dialect);
        Session s(dialect);
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        // Only 1001 would pass. 1002 has a mistyped number in column 9, 1003 an empty column 8,
        // and 1004 text in column 18.
        const QStringList shown = importSheetWithOk(
            s, {SheetFixtures::passingRow("1001"), SheetFixtures::passingRow("1002", {{9, "1O.5"}}),
                SheetFixtures::passingRow("1003", {{8, ""}}),
                SheetFixtures::passingRow("1004", {{18, "5 pcs"}})});
        // Sheet row numbers count the headings row, so the second data row is row 3. The empty
        // column 8 reports as a brand error, not a number error.
        QCOMPARE(shown,
                 (QStringList{"Pass : 1", "Error : 3", "Pass",
                              "Row 3, column 9: \"1O.5\" is not a number.", "Brand Not Found!",
                              "Row 5, column 18: \"5 pcs\" is not a number."}));
        // The closing message names only the first number error, and even the passing row 1001 is
        // not stored.
        QCOMPARE(s.host->scripted.texts(),
                 QStringList{"Import Done!\r\n\r\nNothing imported: Row 3, column 9: \"1O.5\" "
                             "is not a number."});
        QCOMPARE(s.fixture.count("MAS_STOCK"), 0);
        QCOMPARE(s.fixture.count("MAS_STOCK_PRICE"), 0);
        QFile log(ExcelImportLog(s.fixture.store.folder(), QDate::currentDate()).filePath());
        QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // The log line at index 1 is the first data row and index 3 the third; index 5 repeats the
        // reason nothing was imported.
        QCOMPARE(lines.size(), 7); // the workbook, four rows, why nothing imported, the close
        QVERIFY2(lines.at(1).endsWith(QStringLiteral(",Pass")), qPrintable(lines.at(1)));
        QVERIFY2(lines.at(3).endsWith(QStringLiteral(",Brand Not Found!")),
                 qPrintable(lines.at(3)));
        QCOMPARE(lines.at(5), QStringLiteral("Nothing imported: Row 3, column 9: \"1O.5\" is not "
                                             "a number."));
    }

    // A row that fails keeps its barcode from no later row: only stored items and earlier rows
    // that pass hold one.
    void spreadsheetBarcodeOfAFailingRowIsFree_data() { TestStore::addDialectRows(); }
    void spreadsheetBarcodeOfAFailingRowIsFree() {
        QFETCH(SqlDialect, dialect);
        Session s(dialect);
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        // 1001 fails on its brand. 1002 passes with barcode B1001. 1003 asks for the same barcode
        // after 1002 passed.
        const QStringList shown =
            importSheetWithOk(s, {SheetFixtures::passingRow("1001", {{8, ""}}),
                                  SheetFixtures::passingRow("1002", {{3, "B1001"}}),
                                  SheetFixtures::passingRow("1003", {{3, "B1001"}})});
        // The third row is refused as a duplicate because an earlier passing row holds B1001.
        QCOMPARE(shown, (QStringList{"Pass : 1", "Error : 2", "Brand Not Found!", "Pass",
                                     "BarCode Duplicate!"}));
        QCOMPARE(s.host->scripted.texts(), QStringList{"Import Done!"});
        QCOMPARE(s.fixture.column("SELECT M_PLUCODE || '=' || M_BARCODE FROM MAS_STOCK"),
                 QVariantList{"1002=B1001"});
    }

    void spreadsheetImportWaitsForTheItemToBeSaved() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        // insert leaves a new record unsaved, which the Excel import tool refuses to run over.
        QVERIFY(s.window->table().insert());
        StockTools::find(StockTool::ExcelImport)(*s.window);
        QCOMPARE(s.host->scripted.texts(), QStringList{"Please Save The Stock First !"});
        // Cancels the pending insert so the window is not left in edit mode when it is destroyed.
        s.window->table().cancel();
    }

    void writingToolNeedsTheRightsOfASingleEdit_data() {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("missing");
        const QKeySequence excel(Qt::CTRL | Qt::Key_I);
        const QKeySequence text(Qt::Key_F10);
        QTest::newRow("Excel Import without CHGMAS") << excel << "CHGMAS";
        QTest::newRow("Excel Import without STKPRI") << excel << "STKPRI";
        QTest::newRow("Text File Import without CHGMAS") << text << "CHGMAS";
        QTest::newRow("Text File Import without STKPRI") << text << "STKPRI";
    }

    // A browser-only user is refused before any file is asked for, and nothing is written.
    void writingToolNeedsTheRightsOfASingleEdit() {
        QFETCH(QKeySequence, key);
        QFETCH(QString, missing);
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        // The full set of rights minus the one named in the row, so exactly one right is missing.
        QSet<QString> rights{"STOCKX", "CHGMAS", "DELMAS", "STKPRI", "STKBAL", "CHGPRI"};
        rights.remove(missing);
        QVERIFY(s.start(rights));
        s.fixture.writeFile("items.txt", importLine() + importLine({{1, "P2"}, {5, "B2"}}));
        s.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
        bool dialogAsked = false;
        // Polls every 20 ms for any modal widget. A file dialog is closed so the test cannot hang,
        // and dialogAsked records that one was shown.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&dialogAsked] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                dialogAsked = true;
                dialog->close();
            }
        });
        closer.start(20);
        QAction *command = nullptr;
        // The command is looked up by its shortcut, since the test presses no keys; if several
        // match, the last wins.
        for (QAction *action : s.window->findChildren<QAction *>()) {
            if (action->shortcut() == key)
                command = action;
        }
        QVERIFY(command);
        command->trigger();
        QVERIFY(!dialogAsked);
        QCOMPARE(s.host->scripted.texts(),
                 QStringList{QStringLiteral(
                     "Access Denied !\r\nUser was not allow to entry this section (LEVEL).")});
        // Neither table gains a row even though a valid import file is in the store folder.
        QCOMPARE(s.fixture.row("SELECT COUNT(*) FROM MAS_STOCK").value(0).toInt(), 0);
        QCOMPARE(s.fixture.row("SELECT COUNT(*) FROM MAS_STOCK_PRICE").value(0).toInt(), 0);
    }

    void shelfLabelDialogOffersLevelsAndFiles() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        whenModal<TdlgEslExport>(
            [](TdlgEslExport &dialog) {
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Export ESL File"));
                // L1 must be offered at an index past the first entry of the price level list.
                QVERIFY(dialog.findChild<QComboBox *>("cbxPriceLevel")->findData("L1") > 0);
                auto *since = dialog.findChild<QDateEdit *>("dteChangedSince");
                // The since date stays disabled until its checkbox is ticked.
                QVERIFY(!since->isEnabled());
                dialog.findChild<QCheckBox *>("chkChangedSince")->setChecked(true);
                QVERIFY(since->isEnabled());
                QCOMPARE(dialog.findChild<QLineEdit *>("edtBatchFilename")->text(),
                         QStringLiteral(".txt"));
                // Export is clicked without choosing a level, which yields the message checked
                // below.
                dialog.findChild<QPushButton *>("bbtnPosExport")->click();
            },
            true);
        TransferStockTools::exportShelfLabels(*s.window);
        QCOMPARE(s.host->scripted.texts(), QStringList{"Please select Price Level!"});
    }
};

// QTEST_MAIN, not the GUI-less form, because the window and its dialogs are widgets and need a
// QApplication.
QTEST_MAIN(TestTransferStockTools)
#include "tst_transferstocktools.moc"
