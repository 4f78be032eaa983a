/*
 * Drives the till master windows (numbers 13 to 18 from PosWindowFactories) the way a clerk does,
 * through WindowWalk's helpers. The table-driven test opens each window on a PrintingHost, clicks
 * Insert and checks the defaults of the new record. It then sets the typed fields, posts, and
 * checks that the file is stamped and that its listing prints the expected texts. Other tests open
 * a window on a FakeFileWindowHost to check edit-page size, empty shift times, the tender page's
 * controls and rights, and the tender grid's column alignment.
 */
#include "core/DateTimeFormat.h"
#include "core/ScriptedMessages.h"
#include "data/SqlRunner.h"
#include "data/ui/BrowseGrid.h"
#include "masters/pos/ui/PosWindowFactories.h"
#include "masters/pos/ui/WindowWalk.h"
#include "support/TestStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimeEdit>

// The tills' lists as the user meets them: each window opened by its number, a record inserted
// through the navigator with the file's defaults, posted and stamped, and the listing printed.
class TestPosWindows : public QObject {
    Q_OBJECT

private:
    using Command = FileNavigator::Command;

private slots:
    void insertPostStampAndPrint_data() {
        QTest::addColumn<int>("windowNumber");
        QTest::addColumn<QString>("fileCode");
        QTest::addColumn<QStringList>("defaults"); // FIELD=value a new record starts with
        QTest::addColumn<QStringList>("typed");    // FIELD=value the user gives
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("printed");
        // Each row gives the window number, the file code to be stamped, the fields a new record
        // must start with, the fields typed, the listing title and one more text the first page
        // must show.
        QTest::newRow("Shift") << 13 << "SHIFTX" << QStringList{}
                               << QStringList{"M_CODE=AM", "M_DESC=Morning"} << "Shift Listing"
                               << "00:00";
        QTest::newRow("Payment") << 14 << "PAYMEN" << QStringList{"M_DRAWER=F", "M_POINT=F"}
                                 << QStringList{"M_CODE=CASH", "M_DESC=Cash", "M_PAYTYPE=CS"}
                                 << "Payment Listing"
                                 << "Cash";
        QTest::newRow("Discount") << 15 << "DISCOU" << QStringList{"M_DISCOUNT=0"}
                                  << QStringList{"M_CODE=D10", "M_DESC=Members"}
                                  << "Discount Listing"
                                  << "Members";
        QTest::newRow("Premium") << 16 << "PREMIU" << QStringList{"M_PREMIUM=0"}
                                 << QStringList{"M_CODE=SVC", "M_DESC=Service"} << "Premium Listing"
                                 << "Service";
        // Money notes are typed by description only; no M_CODE is set.
        QTest::newRow("Money Note") << 17 << "MONEYN" << QStringList{"M_RATE=0"}
                                    << QStringList{"M_DESC=Fifty"} << "Money Note Listing"
                                    << "Fifty";
        // M_LOCAL typed as 4.5 must print as "4.5000".
        QTest::newRow("Foreign Rate")
            << 18 << "FOREIG" << QStringList{} << QStringList{"M_CODE=USD", "M_LOCAL=4.5"}
            << "Foreign Rate Listing"
            << "4.5000";
    }
    void insertPostStampAndPrint() {
        QFETCH(int, windowNumber);
        QFETCH(QString, fileCode);
        QFETCH(QStringList, defaults);
        QFETCH(QStringList, typed);
        QFETCH(QString, title);
        QFETCH(QString, printed);
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        // The PrintingHost renders each listing asked for to PDF and keeps its first page's text
        // for checkPostStampAndPrint.
        PrintingHost host(store.settings(), store.folder());
        std::unique_ptr<TfrmFileMain> window(
            WindowWalk::open(PosWindowFactories::factories(), windowNumber, host));
        QVERIFY(window);
        window->show();

        WindowWalk::click(*window, Command::Insert);
        // Insert switches to the edit page, index 1.
        QCOMPARE(window->pages().currentIndex(), 1);
        for (const QString &pair : defaults) {
            // A pair is split at its first "=", and everything after it is the expected value.
            const QString field = pair.section('=', 0, 0);
            QCOMPARE(window->table().value(field).toString(), pair.section('=', 1));
        }
        for (const QString &pair : typed)
            QVERIFY(window->table().setValue(pair.section('=', 0, 0), pair.section('=', 1)));
        // Posts and expects no message, browse state and a stamp under fileCode. It then prints
        // and expects the title and the row's text on the first page.
        WindowWalk::checkPostStampAndPrint(*window, host, fileCode, {title, printed});
    }

    void editPagesFitTheScreen_data() {
        QTest::addColumn<int>("windowNumber");
        // One row per factory, named by its window number, so a window added to the factories is
        // checked automatically.
        for (const FileWindowFactory &factory : PosWindowFactories::factories())
            QTest::newRow(qPrintable(QString::number(factory.windowNumber)))
                << factory.windowNumber;
    }
    void editPagesFitTheScreen() {
        QFETCH(int, windowNumber);
        WindowWalk::checkEditPageFits(PosWindowFactories::factories(), windowNumber);
    }

    // A shift without times shows empty time boxes, not midnight; a time typed into one is
    // stored, the other stays empty; a shift that starts at midnight shows "00:00".
    void emptyTimesShowEmpty() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        std::unique_ptr<TfrmFileMain> window(
            WindowWalk::open(PosWindowFactories::factories(), 13, host));
        QVERIFY(window);
        ScriptedMessages messages;
        SqlRunner sql(window->file().connection().database(), messages);
        // Rows are inserted with SQL outside the window's table: NIGHT with no times, EARLY
        // starting at midnight.
        QVERIFY(sql.insert("MAS_SHIFT", {{"M_CODE", "NIGHT"}, {"M_DESC", "Night"}}));
        QVERIFY(sql.insert("MAS_SHIFT", {{"M_CODE", "EARLY"},
                                         {"M_DESC", "Early"},
                                         {"M_STARTTIME", timeOfDay(QTime(0, 0))},
                                         {"M_ENDTIME", timeOfDay(QTime(6, 15))}}));
        // Refreshing makes the table load the rows inserted outside it.
        window->table().refresh();
        // The edit page is shown before the window, so the time editors are visible and exposed.
        window->showEditPage();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *start = window->findChild<QTimeEdit *>(QStringLiteral("startTime"));
        auto *end = window->findChild<QTimeEdit *>(QStringLiteral("endTime"));
        QVERIFY(start && end);

        QVERIFY(window->table().locate({"M_CODE"}, {"EARLY"}));
        // Midnight must show as "00:00", unlike a missing time.
        QCOMPARE(start->text(), QStringLiteral("00:00"));
        QCOMPARE(end->text(), QStringLiteral("06:15"));

        QVERIFY(window->table().locate({"M_CODE"}, {"NIGHT"}));
        // Trimmed, so a box holding only blanks counts as empty.
        QCOMPARE(start->text().trimmed(), QString());
        QCOMPARE(end->text().trimmed(), QString());
        // Clicks into the start box, types 2230 and tabs out, as a clerk would.
        QTest::mouseClick(start, Qt::LeftButton);
        QTest::keyClicks(start, "2230");
        QTest::keyClick(start, Qt::Key_Tab);
        QCOMPARE(start->text(), QStringLiteral("22:30"));
        QCOMPARE(end->text().trimmed(), QString());
        WindowWalk::click(*window, Command::Post);
        QCOMPARE(window->table().state(), Table::State::Browse);
        // The start is stored as a time of day of 22:30, and the untouched end stays null.
        QCOMPARE(window->table().value("M_STARTTIME").toDateTime(), timeOfDay(QTime(22, 30)));
        QVERIFY(window->table().value("M_ENDTIME").isNull());
    }

    // Typing a tender through its page: the type by its name, the rounding lists only while
    // rounding is ticked, and "Set As Default" only for a group that may change the file.
    void paymentPage() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        std::unique_ptr<TfrmFileMain> window(
            WindowWalk::open(PosWindowFactories::factories(), 14, host));
        QVERIFY(window);
        window->show();
        auto *type = window->findChild<QComboBox *>(QStringLiteral("paymentType"));
        auto *rounding = window->findChild<QCheckBox *>(QStringLiteral("rounding"));
        auto *method = window->findChild<QComboBox *>(QStringLiteral("roundMethod"));
        auto *setAsDefault = window->findChild<QPushButton *>(QStringLiteral("setAsDefault"));
        QVERIFY(type && rounding && method && setAsDefault);

        WindowWalk::click(*window, Command::Insert);
        QVERIFY(window->table().setValue("M_CODE", "VISA"));
        // Posting a tender with no type is refused with a message, and the record stays in
        // editing.
        WindowWalk::click(*window, Command::Post);
        QCOMPARE(host.scripted.texts(),
                 QStringList{"Type Is Nil !\r\nPlease choice one of the selection."});
        QVERIFY(window->table().isEditing());
        type->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand as a user's
        // choice would. Index 1 stores "CR".
        emit type->activated(1);
        QCOMPARE(window->table().text("M_PAYTYPE"), QStringLiteral("CR"));
        // The rounding method stays disabled until rounding is ticked, and becomes disabled again
        // when it is unticked.
        QVERIFY(!method->isEnabled());
        rounding->click();
        QVERIFY(method->isEnabled());
        rounding->click();
        QVERIFY(!method->isEnabled());
        // The button posts the pending record and flags it as the default.
        QTest::mouseClick(setAsDefault, Qt::LeftButton);
        QCOMPARE(window->table().state(), Table::State::Browse);
        QCOMPARE(window->table().text("M_DEFAULT"), QStringLiteral("T"));

        // Emptying the host's rights affects only windows opened after it, so the button is
        // checked on a new window.
        host.rights = {};
        std::unique_ptr<TfrmFileMain> readOnly(
            WindowWalk::open(PosWindowFactories::factories(), 14, host));
        auto *denied = readOnly->findChild<QPushButton *>(QStringLiteral("setAsDefault"));
        QVERIFY(denied && !denied->isEnabled());
    }

    // The tender grid's number columns stand right, titles and values alike; the others left.
    void paymentGridAlignsNumbersRight() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        // The grid is checked with the amount picture that formats numbers.
        host.config.pictures.amount = NumberPicture::fromPicture(QStringLiteral("#,##0.00"));
        std::unique_ptr<TfrmFileMain> window(
            WindowWalk::open(PosWindowFactories::factories(), 14, host));
        QVERIFY(window);
        window->show();
        WindowWalk::click(*window, Command::Insert);
        QVERIFY(window->table().setValue("M_CODE", "CASH"));
        QVERIFY(window->table().setValue("M_PAYTYPE", "CS"));
        WindowWalk::click(*window, Command::Post);
        // Page 0 is the browse grid, which shows the tender just posted as row 0.
        window->pages().setCurrentIndex(0);
        BrowseGrid *grid = &window->browseGrid();
        QVERIFY(grid->isVisible());
        // Only these three titles are numeric, so they expect right alignment; every other column
        // expects left.
        const QSet<QString> numbers{"Seq.No.", "High Limit", "Low Limit"};
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            const QString title = grid->model()->headerData(column, Qt::Horizontal).toString();
            const Qt::Alignment expected = numbers.contains(title) ? Qt::AlignRight : Qt::AlignLeft;
            const auto titleAlignment =
                grid->model()
                    ->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole)
                    .value<Qt::Alignment>();
            const auto cellAlignment =
                grid->model()->index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
            // Only the AlignRight bit is compared, so any vertical alignment flags do not matter.
            QVERIFY2((titleAlignment & Qt::AlignRight) == (expected & Qt::AlignRight),
                     qPrintable(title));
            QCOMPARE(cellAlignment & Qt::AlignRight, expected & Qt::AlignRight);
        }
    }
};

// Creates the application object and runs every private slot. The moc include serves the Q_OBJECT
// class defined in this .cpp file.
QTEST_MAIN(TestPosWindows)
#include "tst_poswindows.moc"
