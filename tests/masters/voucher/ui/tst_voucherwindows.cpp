/*
 * Drives the voucher master window, TfrmVoucherMas, through a FakeFileWindowHost or a
 * PrintingHost, clicking and typing as a user would. Tests that depend on options write them to
 * Register.ini in the store folder before they build the window. Vouchers are seeded through
 * VoucherFixture on the window's connection, or on a second connection standing for another
 * workstation. The host's scripted messages record every prompt and can be set to answer yes. The
 * results are read back from the grid's model, the table state, the printed text or direct
 * queries.
 */
#include "columns/MAS_VOUCHER.h"
#include "core/IniFile.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/EditPageFit.h"
#include "data/ui/FakeFileWindowHost.h"
#include "data/ui/LookupComboBox.h"
#include "masters/pos/ui/WindowWalk.h"
#include "masters/voucher/VoucherFixture.h"
#include "masters/voucher/VoucherNumbering.h"
#include "masters/voucher/VoucherRules.h"
#include "masters/voucher/ui/TdlgVoucherAddRange.h"
#include "masters/voucher/ui/TfrmVoucherMas.h"
#include "support/TestStore.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

// The voucher window as the user meets it: the vouchers edited in the grid, the columns the
// kind of vouchers shows, the criteria panel and the menu entries the settings allow.
class TestVoucherWindows : public QObject {
    Q_OBJECT

private:
    using Command = FileNavigator::Command;

    // The keys go into the voucher settings' section. A failing QVERIFY here only returns from
    // this helper; the failure is still recorded for the calling test.
    static void writeOptions(const QString &folder, const QList<QPair<QString, QString>> &keys) {
        IniFile ini(folder + QStringLiteral("/Register.ini"));
        for (const auto &[key, value] : keys)
            ini.setValue(VoucherSettings::kSection, key, value);
        QVERIFY(ini.save());
    }

    // The horizontal header texts, in column order.
    static QStringList titles(const QAbstractItemModel &model) {
        QStringList result;
        for (int column = 0; column < model.columnCount(); ++column)
            result.append(model.headerData(column, Qt::Horizontal).toString());
        return result;
    }

    // The Add by Range dialog of value vouchers, shown over the voucher window's connection.
    struct AddRange {
        // Only the store is built here; the host, window and dialog wait until show, so a test can
        // check the store before any widget exists.
        explicit AddRange(SqlDialect dialect) : store(dialect) {}
        bool show() {
            host = std::make_unique<FakeFileWindowHost>(store.settings(), store.folder());
            window = std::make_unique<TfrmVoucherMas>(*host);
            VoucherSettings settings;
            settings.type = QStringLiteral("VST");
            // The dialog is built for value vouchers ("VST") and works on the window's connection,
            // so its writes can be read back through window->file().
            dialog = std::make_unique<TdlgVoucherAddRange>(window->file().connection().database(),
                                                           settings, "HQ", host->messages());
            dialog->show();
            dialog->activateWindow();
            // Returns false when the dialog never appears, so the caller can QVERIFY it.
            return QTest::qWaitForWindowExposed(dialog.get());
        }
        // Members are destroyed in reverse order: the dialog goes before the window whose
        // connection it uses, and the window goes before its host.
        TestStore store;
        std::unique_ptr<FakeFileWindowHost> host;
        std::unique_ptr<TfrmVoucherMas> window;
        std::unique_ptr<TdlgVoucherAddRange> dialog;
    };

    // The Add by Range input a caption names.
    static QLineEdit *inputOf(QWidget &dialog, const QString &caption) {
        for (QLabel *label : dialog.findChildren<QLabel *>()) {
            if (label->text() == caption)
                return qobject_cast<QLineEdit *>(label->buddy());
        }
        return nullptr;
    }

    // The click gives the field focus before typing, and the Tab leaves it so that any handling on
    // focus-out (such as "7.5" becoming "7.50") runs before the test checks the text.
    static void type(QLineEdit *field, const QString &text) {
        QVERIFY(field);
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    // Returns -1 when no column has that title.
    static int columnOf(const QAbstractItemModel &model, const QString &title) {
        return int(titles(model).indexOf(title));
    }

private slots:
    // "VC" shows the three counts without Amount, "VST" shows Amount without counts, and any other
    // type, such as "XX", shows both.
    void columnsFollowTheKindOfVouchers_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("titles");
        const QString head[] = {"Voucher ID", "Reference"};
        const QStringList tail{"Check", "Expiry Date", "Status", "Store Created"};
        const QStringList counts{"Total Count", "Used Count", "Balance"};
        QTest::newRow("counted") << "VC" << QStringList{head[0], head[1]} + counts + tail;
        QTest::newRow("value") << "VST" << QStringList{head[0], head[1], "Amount"} + tail;
        QTest::newRow("other") << "XX" << QStringList{head[0], head[1], "Amount"} + counts + tail;
    }
    void columnsFollowTheKindOfVouchers() {
        QFETCH(QString, type);
        QFETCH(QStringList, titles);
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        // Written before the host and window are built, so the window starts with this type.
        writeOptions(store.folder(), {{"TYPE", type}});
        FakeFileWindowHost host(store.settings(), store.folder());
        TfrmVoucherMas window(host);
        auto *grid = window.findChild<BrowseGrid *>();
        QVERIFY(grid);
        QCOMPARE(TestVoucherWindows::titles(*grid->model()), titles);
        QCOMPARE(window.pages().tabText(0), QStringLiteral("All Listing"));
        // Only the first page's tab, "All Listing", is visible.
        QVERIFY(!window.pages().isTabVisible(1));
    }

    void vouchersAreEditedInTheGrid() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        writeOptions(store.folder(), {{"TYPE", "VC"}});
        FakeFileWindowHost host(store.settings(), store.folder());
        // The default store is what the new row shows under "Store Created".
        host.config.store.defaultStore = QStringLiteral("HQ");
        TfrmVoucherMas window(host);
        VoucherFixture::addVoucher(window.file().connection().database(), "V1", 3, 1);
        // The voucher was written after the window opened, so the table is refreshed to list it.
        window.table().refresh();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *grid = window.findChild<BrowseGrid *>();
        QAbstractItemModel &model = *grid->model();
        QCOMPARE(model.rowCount(), 1);

        // The counts are read-only; the total carries the balance as it is typed.
        const int total = columnOf(model, "Total Count");
        const int used = columnOf(model, "Used Count");
        const int balance = columnOf(model, "Balance");
        QVERIFY(!(model.flags(model.index(0, used)) & Qt::ItemIsEditable));
        QVERIFY(model.flags(model.index(0, total)) & Qt::ItemIsEditable);
        QVERIFY(model.setData(model.index(0, total), "10"));
        // V1 has 1 used, so a total of 10 gives a balance of 9.
        QCOMPARE(model.index(0, balance).data().toString(), QStringLiteral("9"));
        QVERIFY(!model.setData(model.index(0, total), "ten"));
        // "ten" is refused, and the table's reason is the only message shown.
        QCOMPARE(host.scripted.entries().size(), 1); // the table's reason, shown once
        host.scripted.clear();
        QTest::mouseClick(window.navigator().button(Command::Post), Qt::LeftButton);
        QCOMPARE(window.table().state(), Table::State::Browse);
        QCOMPARE(window.table().value(MAS_VOUCHER::M_BALANCE_COUNT).toInt(), 9);

        // A new voucher is the grid's last row, with its defaults, until it is posted.
        QTest::mouseClick(window.navigator().button(Command::Insert), Qt::LeftButton);
        QCOMPARE(model.rowCount(), 2);
        // A new row shows the stored F as "Non-Active".
        QCOMPARE(model.index(1, columnOf(model, "Status")).data().toString(),
                 QStringLiteral("Non-Active"));
        QCOMPARE(model.index(1, columnOf(model, "Store Created")).data().toString(),
                 QStringLiteral("HQ"));
        // What is still being typed in a cell is taken by the navigator's post.
        grid->setCurrentIndex(model.index(1, 0));
        grid->edit(model.index(1, 0));
        auto *cell = qobject_cast<QLineEdit *>(grid->indexWidget(model.index(1, 0)));
        QVERIFY(cell);
        QTest::keyClicks(cell, "V2");
        QVERIFY(model.setData(model.index(1, columnOf(model, "Status")), "T"));
        // The Check column is set through its check state, and Checked is stored as T.
        QVERIFY(model.setData(model.index(1, columnOf(model, "Check")), Qt::Checked,
                              Qt::CheckStateRole));
        QTest::mouseClick(window.navigator().button(Command::Post), Qt::LeftButton);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(window.table().text(MAS_VOUCHER::M_ID), QStringLiteral("V2"));
        QCOMPARE(window.table().text(MAS_VOUCHER::M_STATUS), QStringLiteral("T"));
        QCOMPARE(window.table().text(MAS_VOUCHER::M_CHECK_EXPIRY), QStringLiteral("T"));
        QVERIFY(host.scripted.entries().isEmpty());
    }

    // Two vouchers another program wrote alike are two rows: a cell typed in one of them
    // changes that one, and a delete takes that one; an ID that a voucher holds already is
    // refused for a new one, typed or pasted.
    void oneOfTwoIdenticalVouchersIsChanged_data() { TestStore::addDialectRows(); }
    // Two rows share ID 0001001 with the same total and used count, so the row itself is the only
    // thing that tells them apart.
    void oneOfTwoIdenticalVouchersIsChanged() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        writeOptions(store.folder(), {{"TYPE", "VC"}});
        FakeFileWindowHost host(store.settings(), store.folder());
        TfrmVoucherMas window(host);
        // Another workstation's connection writes them.
        const DatabaseConnection other(QStringLiteral("CoOtherVoucherDB"), DatabaseAlias::QuorStk,
                                       store.settings());
        for (const auto &[id, total] : {std::pair{"0001000", 4}, std::pair{"0001001", 3},
                                        std::pair{"0001001", 3}, std::pair{"0001002", 6}})
            VoucherFixture::addVoucher(other.database(), id, total, 1);
        // Ordering by total as well as by ID keeps the two 0001001 rows in a fixed order once one
        // of them changes. A failed query returns its error text as the only row, so the
        // comparison shows the error.
        const auto totals = [&other] {
            QStringList rows;
            QSqlQuery query(other.database());
            if (!query.exec("SELECT M_ID, M_TOTAL_COUNT, M_BALANCE_COUNT FROM MAS_VOUCHER "
                            "ORDER BY M_ID, M_TOTAL_COUNT"))
                return QStringList{query.lastError().text()};
            while (query.next())
                rows.append(query.value(0).toString() + u' ' + query.value(1).toString() + u' ' +
                            query.value(2).toString());
            return rows;
        };
        window.table().refresh();
        window.resize(1366, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *grid = window.findChild<BrowseGrid *>();
        QAbstractItemModel &model = *grid->model();
        QCOMPARE(model.rowCount(), 4);
        const int total = columnOf(model, "Total Count");

        // The second of the two: a click on its cell, the new total typed and Enter.
        const QModelIndex cell = model.index(2, total);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QCOMPARE(grid->currentIndex().row(), 2);
        QTest::keyClick(grid, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(cell));
        QVERIFY(editor);
        // Selecting everything first makes the typed "10" replace the old "3" instead of being
        // added to it.
        editor->selectAll();
        QTest::keyClicks(editor, "10");
        QTest::keyClick(editor, Qt::Key_Return);
        // The grid takes the cell's text once the event loop is back.
        QTRY_COMPARE(window.table().state(), Table::State::Edit);
        QTest::mouseClick(window.navigator().button(Command::Post), Qt::LeftButton);
        QVERIFY2(host.scripted.entries().isEmpty(), qPrintable(host.scripted.texts().join('|')));
        QCOMPARE(window.table().state(), Table::State::Browse);
        // Only the edited row changed, to total 10 with balance 9; its twin still reads 3 and 2.
        QCOMPARE(totals(),
                 (QStringList{"0001000 4 3", "0001001 3 2", "0001001 10 9", "0001002 6 5"}));

        // The other one goes, the edited one stays.
        const QModelIndex unchanged =
            model.match(model.index(0, total), Qt::DisplayRole, "3", 1, Qt::MatchExactly).value(0);
        QVERIFY(unchanged.isValid());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(unchanged).center());
        // The next question is answered yes, so "Delete record?" goes through.
        host.scripted.answer(true);
        QTest::mouseClick(window.navigator().button(Command::Delete), Qt::LeftButton);
        QCOMPARE(host.scripted.texts(), QStringList{QStringLiteral("Delete record?")});
        host.scripted.clear();
        QCOMPARE(totals(), (QStringList{"0001000 4 3", "0001001 10 9", "0001002 6 5"}));
        QCOMPARE(model.rowCount(), 3);

        // A new voucher of an ID in use is refused and stays to be corrected.
        QTest::mouseClick(window.navigator().button(Command::Insert), Qt::LeftButton);
        // The inserted row is the grid's last.
        const QModelIndex newId = model.index(model.rowCount() - 1, 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(newId).center());
        QTest::keyClick(grid, Qt::Key_F2);
        editor = qobject_cast<QLineEdit *>(grid->indexWidget(newId));
        QVERIFY(editor);
        QTest::keyClicks(editor, "0001000");
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(window.table().text(MAS_VOUCHER::M_ID), QStringLiteral("0001000"));
        QTest::mouseClick(window.navigator().button(Command::Post), Qt::LeftButton);
        QCOMPARE(host.scripted.texts(), QStringList{VoucherRules::kIdExists});
        // The refused record stays in Insert state so the user can correct it, and nothing was
        // written.
        QCOMPARE(window.table().state(), Table::State::Insert);
        QCOMPARE(totals().size(), 3);
        QTest::mouseClick(window.navigator().button(Command::Cancel), Qt::LeftButton);

        // Pasted: the copy of a voucher given the ID of another.
        host.scripted.clear();
        // Copy then paste of 0001002 opens a new record in Insert state, and its ID is then
        // changed by hand.
        QVERIFY(window.table().locate({MAS_VOUCHER::M_ID}, {"0001002"}));
        QTest::mouseClick(window.navigator().button(Command::Copy), Qt::LeftButton);
        QTest::mouseClick(window.navigator().button(Command::Paste), Qt::LeftButton);
        QCOMPARE(window.table().state(), Table::State::Insert);
        QVERIFY(window.table().setValue(MAS_VOUCHER::M_ID, "0001001"));
        QTest::mouseClick(window.navigator().button(Command::Post), Qt::LeftButton);
        QCOMPARE(host.scripted.texts(), QStringList{VoucherRules::kIdExists});
        QCOMPARE(totals().size(), 3);
        // A free ID lets the same pasted record post.
        QVERIFY(window.table().setValue(MAS_VOUCHER::M_ID, "0001003"));
        QTest::mouseClick(window.navigator().button(Command::Post), Qt::LeftButton);
        QCOMPARE(window.table().state(), Table::State::Browse);
        QCOMPARE(totals().size(), 4);
    }

    // Vouchers another workstation adds and changes (a table of the stock database) show in the
    // open window by themselves.
    void othersVouchersShow_data() { TestStore::addDialectRows(); }
    // The window is never refreshed by hand, so the new row and the changed total must arrive by
    // themselves, within 15 seconds each.
    void othersVouchersShow() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        writeOptions(store.folder(), {{"TYPE", "VC"}});
        FakeFileWindowHost host(store.settings(), store.folder());
        TfrmVoucherMas window(host);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAbstractItemModel &model = *window.findChild<BrowseGrid *>()->model();
        QCOMPARE(model.rowCount(), 0);
        DatabaseConnection other(QStringLiteral("CoOtherWorkstation"), DatabaseAlias::QuorStk,
                                 store.settings());
        // V7 has total 6 with 2 used, so its balance is 4 before the update below.
        VoucherFixture::addVoucher(other.database(), "V7", 6, 2);
        QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 1, 15000);
        const int total = columnOf(model, "Total Count");
        QCOMPARE(model.index(0, total).data().toString(), QStringLiteral("6"));
        QVERIFY(SqlRunner(other.database())
                    .run("UPDATE MAS_VOUCHER SET M_TOTAL_COUNT = 8, M_BALANCE_COUNT = 6 WHERE "
                         "M_ID = 'V7'"));
        QTRY_COMPARE_WITH_TIMEOUT(model.index(0, total).data().toString(), QStringLiteral("8"),
                                  15000);
        QCOMPARE(model.index(0, columnOf(model, "Balance")).data().toString(), QStringLiteral("6"));
    }

    // An amount that is no number stays as typed on leaving the field, and "Next >>" refuses it.
    void addByRangeRefusesAnAmountThatIsNoNumber() {
        AddRange range(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(range.store);
        QVERIFY(range.show());
        TdlgVoucherAddRange &dialog = *range.dialog;
        FakeFileWindowHost &host = *range.host;
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        const auto input = [&dialog](const QString &caption) { return inputOf(dialog, caption); };
        QLineEdit *amount = input("Amount : ");
        QVERIFY(amount);
        type(input("Prefix Number (Max. 10 digits) : "), "12");
        type(input("Reference : "), "BATCH");
        type(amount, "1.2.3");
        type(input("Voucher Quantity Add : "), "5");
        // The malformed amount is left as typed rather than reformatted or cleared.
        QCOMPARE(amount->text(), QStringLiteral("1.2.3"));
        for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
            if (button->text() == QStringLiteral("Next >>"))
                QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(
            host.scripted.texts(),
            QStringList{QStringLiteral(
                "Invalid Amount!\n\r\n\rThe amount must be a number with at most 2 decimals.")});

        // A well-formed amount still shows as one.
        amount->clear();
        type(amount, "7.5");
        // A valid amount is shown with two decimals once the field is left.
        QCOMPARE(amount->text(), QStringLiteral("7.50"));
    }

    // A prefix of eight digits and an amount of six digits of cents are written whole: the
    // numbers are longer than their digits, and the voucher ID holds them.
    void addByRangeWritesLongNumbers_data() { TestStore::addDialectRows(); }
    void addByRangeWritesLongNumbers() {
        QFETCH(SqlDialect, dialect);
        AddRange range(dialect);
        QUORVEL_REQUIRE_STORE(range.store);
        QVERIFY(range.show());
        TdlgVoucherAddRange &dialog = *range.dialog;
        FakeFileWindowHost &host = *range.host;
        const auto input = [&dialog](const QString &caption) { return inputOf(dialog, caption); };
        // Clicks every button whose text matches.
        const auto press = [&dialog](const QString &text) {
            for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
                if (button->text() == text)
                    QTest::mouseClick(button, Qt::LeftButton);
            }
        };
        type(input("Prefix Number (Max. 10 digits) : "), "12345678");
        type(input("Reference : "), "BATCH");
        type(input("Amount : "), "1000");
        type(input("Voucher Quantity Add : "), "2");
        press("Next >>");
        QCOMPARE(host.scripted.texts(), QStringList());
        auto *list = dialog.findChild<QTableWidget *>();
        QVERIFY(list && list->isVisible());
        QStringList listed;
        for (int row = 0; row < list->rowCount(); ++row)
            listed.append(list->item(row, 1)->text() + u' ' + list->item(row, 3)->text());
        // Column 1 holds the ID and column 3 its check. Each ID is the prefix, counting up from
        // 12345678, followed by the amount in cents: 1000 × 100 = 100000.
        QCOMPARE(listed, (QStringList{"12345678100000 PASS", "12345679100000 PASS"}));
        // Answers yes to the confirmation that "<Done>" asks for.
        host.scripted.answer(true);
        press("<Done>");
        QCOMPARE(host.scripted.texts(),
                 (QStringList{"Are you sure want to continue?", "Add Complete!"}));
        ScriptedMessages messages;
        QStringList stored;
        SqlRunner(range.window->file().connection().database(), messages)
            .forEachRow(QStringLiteral("SELECT M_ID, M_REFERENCE, M_AMOUNT FROM MAS_VOUCHER "
                                       "ORDER BY M_ID"),
                        {}, [&stored](const QSqlQuery &row) {
                            stored.append(row.value(0).toString() + u' ' + row.value(1).toString() +
                                          u' ' + row.value(2).toString());
                        });
        // The amount is stored as 1000 while the IDs keep all fourteen digits.
        QCOMPARE(stored, (QStringList{"12345678100000 BATCH 1000", "12345679100000 BATCH 1000"}));
    }

    void tickedCriteriaRefuseNewVouchersAndReachTheListing() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        TfrmVoucherMas window(host);
        VoucherFixture::addVoucher(window.file().connection().database(), "V1", 3, 1);
        // V2 is written with status C and V1 with the fixture's default, so a filter on Active
        // leaves only V1.
        VoucherFixture::addVoucher(window.file().connection().database(), "V2", 3, 1, "C");
        window.table().refresh();

        QCheckBox *status = nullptr;
        for (QCheckBox *box : window.findChildren<QCheckBox *>()) {
            if (box->text() == QStringLiteral("Status"))
                status = box;
        }
        QVERIFY(status);
        // setChecked works even though the window is not shown, since no mouse click is needed.
        status->setChecked(true);
        QTest::mouseClick(window.navigator().button(Command::Insert), Qt::LeftButton);
        QCOMPARE(host.scripted.texts(),
                 QStringList{QStringLiteral("Insert Denied!\n\r\n\rVoucher Filteration Found")});
        QCOMPARE(window.table().state(), Table::State::Browse);

        for (QPushButton *button : window.findChildren<QPushButton *>()) {
            if (button->text() == QStringLiteral("Filter"))
                QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(window.table().recordCount(), 1); // "Active" is the status shown at first
        QTest::mouseClick(window.navigator().button(Command::Print), Qt::LeftButton);
        // The print hands the host the text of the filter last applied.
        QCOMPARE(host.listingCriteria,
                 QStringList{QStringLiteral("Filter Criteria :-\n\rStatus = Active\n\r")});
    }

    // The voucher listing prints the last filter's criteria whatever the switch that decides it
    // for the stock listings says.
    void listingPrintsTheCriteriaWhateverTheSwitch_data() {
        QTest::addColumn<QString>("criteriaSwitch");
        QTest::newRow("switch F") << "F";
        QTest::newRow("switch T") << "T";
        QTest::newRow("no switch") << "";
    }
    void listingPrintsTheCriteriaWhateverTheSwitch() {
        QFETCH(QString, criteriaSwitch);
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        PrintingHost host(store.settings(), store.folder());
        // The switch is set before the window is built, and the result must be the same for F, T
        // and no value.
        host.config.report.reportWithFilterCriteria = criteriaSwitch;
        TfrmVoucherMas window(host);
        VoucherFixture::addVoucher(window.file().connection().database(), "V1", 3, 1);
        VoucherFixture::addVoucher(window.file().connection().database(), "V2", 3, 1, "C");
        window.table().refresh();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Mouse clicks need each box on screen. Filter Criteria is ticked first, which opens the
        // criteria panel, and then Status; each click lands near the box's left edge.
        for (const QString criterion : {"Filter Criteria", "Status"}) {
            for (QCheckBox *box : window.findChildren<QCheckBox *>()) {
                if (box->text() == criterion)
                    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            }
        }
        for (QPushButton *button : window.findChildren<QPushButton *>()) {
            if (button->text() == QStringLiteral("Filter"))
                QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(window.table().recordCount(), 1);
        QTest::mouseClick(window.navigator().button(Command::Print), Qt::LeftButton);
        // The printed text must hold V1 and the criteria lines, and must not hold V2, which the
        // filter left out.
        const QString fault = printedTextFault(
            host.printedText, {"V1", "Filter Criteria :-", "Status = Active"}, {"V2"});
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The listing the print button opens prints each voucher's status by the name the grid
    // shows, not by its stored code.
    void listingPrintsStatusNames() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        PrintingHost host(store.settings(), store.folder());
        TfrmVoucherMas window(host);
        const QSqlDatabase database = window.file().connection().database();
        VoucherFixture::addVoucher(database, "V1", 3, 1, "T");
        VoucherFixture::addVoucher(database, "V2", 4, 1, "F");
        VoucherFixture::addVoucher(database, "V3", 5, 5, "C");
        window.table().refresh();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.navigator().button(Command::Print), Qt::LeftButton);
        const QStringList lines = host.printedText.split(u'\n');
        // Matches a line starting with the ID and a space, so "V1" does not match "V10".
        // simplified() collapses the column spacing, and an ID that is not found gives an empty
        // string, which fails the endsWith checks.
        const auto lineOf = [&lines](const QString &id) {
            for (const QString &line : lines) {
                if (line.trimmed().startsWith(id + u' '))
                    return line.simplified();
            }
            return QString();
        };
        // The stored codes T, F and C print as Active, Non-Active and Complete.
        QVERIFY2(lineOf("V1").endsWith(" Active"), qPrintable(host.printedText));
        QVERIFY2(lineOf("V2").endsWith(" Non-Active"), qPrintable(host.printedText));
        QVERIFY2(lineOf("V3").endsWith(" Complete"), qPrintable(host.printedText));
    }

    void menuEntriesFollowTheSettings_data() {
        QTest::addColumn<bool>("allowed");
        QTest::newRow("allowed") << true;
        QTest::newRow("not allowed") << false;
    }
    void menuEntriesFollowTheSettings() {
        QFETCH(bool, allowed);
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        const QString flag = allowed ? "T" : "F";
        // The same flag goes to all three options, so together they either enable or disable the
        // three entries.
        writeOptions(store.folder(), {{"ALLOW_ADD_BY_RANGE", flag},
                                      {"ALLOW_COPY_BY_RANGE", flag},
                                      {"ALLOW_VOUCHER_UPDATE", flag}});
        FakeFileWindowHost host(store.settings(), store.folder());
        TfrmVoucherMas window(host);
        QStringList entries;
        // An entry is kept only when its enabled state matches the flag, so each of the three must
        // be enabled when allowed and disabled when not, in this menu order.
        for (QAction *action : window.menus().first()->actions()) {
            if (!action->isSeparator() && action->isEnabled() == allowed &&
                QStringList{"Add by Range", "Copy by Range", "Voucher Update"}.contains(
                    action->text()))
                entries.append(action->text());
        }
        QCOMPARE(entries, (QStringList{"Add by Range", "Copy by Range", "Voucher Update"}));
    }

    // The criteria panel opened leaves the grid most of a maximised window at 1366x768, and
    // shows every criterion whole, a picked store's code too.
    void criteriaPanelFitsTheScreen() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        writeOptions(store.folder(), {{"TYPE", "XX"}});
        FakeFileWindowHost host(store.settings(), store.folder());
        {
            // This first window exists only to write store W888 through its connection. It is
            // destroyed at the end of the scope, before the tested window is built and its store
            // picker filled.
            TfrmVoucherMas before(host); // its connection reaches the stores
            ScriptedMessages messages;
            QVERIFY(SqlRunner(before.file().connection().database(), messages)
                        .insert("MAS_STORE", {{"M_CODE", "W888"}, {"M_DESC", "Westgate Mall"}}));
        }
        TfrmVoucherMas window(host);
        window.resize(1010, 580);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (QCheckBox *box : window.findChildren<QCheckBox *>()) {
            if (box->text() == QStringLiteral("Filter Criteria"))
                box->setChecked(true);
        }
        auto *grid = window.findChild<BrowseGrid *>();
        // The criteria panel is the first layout item of the first page.
        QWidget *header = window.pages().widget(0)->layout()->itemAt(0)->widget();
        QVERIFY(header->minimumSizeHint().width() <= 1010);
        // Waits for the layout to settle before checking the grid's height.
        QTRY_VERIFY(grid->height() >= 250);
        auto *storePicker = header->findChild<LookupComboBox *>();
        QVERIFY(storePicker);
        QTest::mouseClick(storePicker, Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Down and Return pick the first store, and the picker shows its code rather than its
        // description.
        QCOMPARE(storePicker->currentText(), QStringLiteral("W888"));
        // Lists every part of the panel that is clipped or hidden; none may be.
        const QStringList unseen = unseenParts(*header);
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(u'\n')));
    }
};

// Widgets are shown and clicked, so this needs the full application rather than a GUI-less one.
QTEST_MAIN(TestVoucherWindows)
#include "tst_voucherwindows.moc"
