#include "stock/transfer/SheetFixtures.h"
#include "stock/transfer/TransferFixture.h"

#include "data/master/RightCheck.h"
#include "data/ui/FakeFileWindowHost.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

// The import and export commands as the stock window runs them.
class TestTransferStockTools : public QObject {
    Q_OBJECT

private:
    struct Session {
        TransferFixture fixture;
        std::unique_ptr<FakeFileWindowHost> host;
        std::unique_ptr<TfrmStock> window;

        // The window opens with the host's default rights, or with these.
        bool start(const QSet<QString> &rights = {}) {
            if (!fixture.start())
                return false;
            host = std::make_unique<FakeFileWindowHost>(fixture.store.settings(),
                                                        fixture.store.folder());
            if (!rights.isEmpty())
                host->rights = rights;
            host->config.store.defaultStore = QStringLiteral("S001");
            window = std::make_unique<TfrmStock>(*host);
            return true;
        }
    };

    // Runs check on the modal dialog of type T once it is up (progress dialogs may come first),
    // then closes it, accepted or not.
    template <typename T>
    static void whenModal(const std::function<void(T &)> &check, bool accept) {
        whenShown<T>([check, accept](T *dialog) {
            check(*dialog);
            accept ? dialog->accept() : dialog->reject();
        });
    }

private slots:
    void initTestCase() { TransferStockTools::registerAll(); }

    void textImportShowsCountsAndNewItems() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        const QString file =
            s.fixture.writeFile("items.txt", importLine() + importLine({{1, "P2"}, {5, "B2"}}));
        TransferStockTools::importTextFile(*s.window, file);
        QCOMPARE(s.host->scripted.texts(),
                 QStringList{"Text Import Done !\n\r\n\rNew Record : 2\n\rEdit Redord : 0\n\r"
                             "File Encoding : UTF-8"});
        QCOMPARE(s.window->table().recordCount(), 2);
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
                QCOMPARE(grid->data(grid->index(1, 0), Qt::ForegroundRole).value<QColor>(),
                         QColor(Qt::red));
                QVERIFY(!grid->data(grid->index(0, 0), Qt::ForegroundRole).isValid());
            },
            ok);
        TransferStockTools::importSpreadsheet(*s.window, file);
        QCOMPARE(s.host->scripted.texts(), ok ? QStringList{"Import Done!"} : QStringList{});
        QCOMPARE(s.window->table().recordCount(), ok ? 1 : 0);
    }

    void spreadsheetImportWaitsForTheItemToBeSaved() {
        Session s;
        QUORVEL_REQUIRE_STORE(s.fixture.store);
        QVERIFY(s.start());
        QVERIFY(s.window->table().insert());
        StockTools::find(StockTool::ExcelImport)(*s.window);
        QCOMPARE(s.host->scripted.texts(), QStringList{"Please Save The Stock First !"});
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
        QSet<QString> rights{"STOCKX", "CHGMAS", "DELMAS", "STKPRI", "STKBAL", "CHGPRI"};
        rights.remove(missing);
        QVERIFY(s.start(rights));
        s.fixture.writeFile("items.txt", importLine() + importLine({{1, "P2"}, {5, "B2"}}));
        s.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
        bool dialogAsked = false;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&dialogAsked] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                dialogAsked = true;
                dialog->close();
            }
        });
        closer.start(20);
        QAction *command = nullptr;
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
                QVERIFY(dialog.findChild<QComboBox *>("cbxPriceLevel")->findData("L1") > 0);
                auto *since = dialog.findChild<QDateEdit *>("dteChangedSince");
                QVERIFY(!since->isEnabled());
                dialog.findChild<QCheckBox *>("chkChangedSince")->setChecked(true);
                QVERIFY(since->isEnabled());
                QCOMPARE(dialog.findChild<QLineEdit *>("edtBatchFilename")->text(),
                         QStringLiteral(".txt"));
                dialog.findChild<QPushButton *>("bbtnPosExport")->click();
            },
            true);
        TransferStockTools::exportShelfLabels(*s.window);
        QCOMPARE(s.host->scripted.texts(), QStringList{"Please select Price Level!"});
    }
};

QTEST_MAIN(TestTransferStockTools)
#include "tst_transferstocktools.moc"
