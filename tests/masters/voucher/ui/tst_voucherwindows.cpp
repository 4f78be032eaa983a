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
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

// The voucher window as the user meets it: the vouchers edited in the grid, the columns the
// kind of vouchers shows, the criteria panel and the menu entries the settings allow.
class TestVoucherWindows : public QObject {
    Q_OBJECT

private:
    using Command = FileNavigator::Command;

    static void writeOptions(const QString &folder, const QList<QPair<QString, QString>> &keys) {
        IniFile ini(folder + QStringLiteral("/Register.ini"));
        for (const auto &[key, value] : keys)
            ini.setValue(VoucherSettings::kSection, key, value);
        QVERIFY(ini.save());
    }

    static QStringList titles(const QAbstractItemModel &model) {
        QStringList result;
        for (int column = 0; column < model.columnCount(); ++column)
            result.append(model.headerData(column, Qt::Horizontal).toString());
        return result;
    }

    static int columnOf(const QAbstractItemModel &model, const QString &title) {
        return int(titles(model).indexOf(title));
    }

private slots:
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
        writeOptions(store.folder(), {{"TYPE", type}});
        FakeFileWindowHost host(store.settings(), store.folder());
        TfrmVoucherMas window(host);
        auto *grid = window.findChild<BrowseGrid *>();
        QVERIFY(grid);
        QCOMPARE(TestVoucherWindows::titles(*grid->model()), titles);
        QCOMPARE(window.pages().tabText(0), QStringLiteral("All Listing"));
        QVERIFY(!window.pages().isTabVisible(1));
    }

    void vouchersAreEditedInTheGrid() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        writeOptions(store.folder(), {{"TYPE", "VC"}});
        FakeFileWindowHost host(store.settings(), store.folder());
        host.config.store.defaultStore = QStringLiteral("HQ");
        TfrmVoucherMas window(host);
        VoucherFixture::addVoucher(window.file().connection().database(), "V1", 3, 1);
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
        QCOMPARE(model.index(0, balance).data().toString(), QStringLiteral("9"));
        QVERIFY(!model.setData(model.index(0, total), "ten"));
        QCOMPARE(host.scripted.entries().size(), 1); // the table's reason, shown once
        host.scripted.clear();
        QTest::mouseClick(window.navigator().button(Command::Post), Qt::LeftButton);
        QCOMPARE(window.table().state(), Table::State::Browse);
        QCOMPARE(window.table().value(MAS_VOUCHER::M_BALANCE_COUNT).toInt(), 9);

        // A new voucher is the grid's last row, with its defaults, until it is posted.
        QTest::mouseClick(window.navigator().button(Command::Insert), Qt::LeftButton);
        QCOMPARE(model.rowCount(), 2);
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
        QVERIFY(model.setData(model.index(1, columnOf(model, "Check")), Qt::Checked,
                              Qt::CheckStateRole));
        QTest::mouseClick(window.navigator().button(Command::Post), Qt::LeftButton);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(window.table().text(MAS_VOUCHER::M_ID), QStringLiteral("V2"));
        QCOMPARE(window.table().text(MAS_VOUCHER::M_STATUS), QStringLiteral("T"));
        QCOMPARE(window.table().text(MAS_VOUCHER::M_CHECK_EXPIRY), QStringLiteral("T"));
        QVERIFY(host.scripted.entries().isEmpty());
    }

    // An amount that is no number stays as typed on leaving the field, and "Next >>" refuses it.
    void addByRangeRefusesAnAmountThatIsNoNumber() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        VoucherSettings settings;
        settings.type = QStringLiteral("VST");
        TfrmVoucherMas window(host);
        TdlgVoucherAddRange dialog(window.file().connection().database(), settings, "HQ",
                                   host.messages());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        const auto input = [&dialog](const QString &caption) -> QLineEdit * {
            for (QLabel *label : dialog.findChildren<QLabel *>()) {
                if (label->text() == caption)
                    return qobject_cast<QLineEdit *>(label->buddy());
            }
            return nullptr;
        };
        const auto type = [](QLineEdit *field, const QString &text) {
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Tab);
        };
        QLineEdit *amount = input("Amount : ");
        QVERIFY(amount);
        type(input("Prefix Number (Max. 10 digits) : "), "12");
        type(input("Reference : "), "BATCH");
        type(amount, "1.2.3");
        type(input("Voucher Quantity Add : "), "5");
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
        QCOMPARE(amount->text(), QStringLiteral("7.50"));
    }

    void tickedCriteriaRefuseNewVouchersAndReachTheListing() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        TfrmVoucherMas window(host);
        VoucherFixture::addVoucher(window.file().connection().database(), "V1", 3, 1);
        VoucherFixture::addVoucher(window.file().connection().database(), "V2", 3, 1, "C");
        window.table().refresh();

        QCheckBox *status = nullptr;
        for (QCheckBox *box : window.findChildren<QCheckBox *>()) {
            if (box->text() == QStringLiteral("Status"))
                status = box;
        }
        QVERIFY(status);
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
        host.config.report.reportWithFilterCriteria = criteriaSwitch;
        TfrmVoucherMas window(host);
        VoucherFixture::addVoucher(window.file().connection().database(), "V1", 3, 1);
        VoucherFixture::addVoucher(window.file().connection().database(), "V2", 3, 1, "C");
        window.table().refresh();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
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
        const auto lineOf = [&lines](const QString &id) {
            for (const QString &line : lines) {
                if (line.trimmed().startsWith(id + u' '))
                    return line.simplified();
            }
            return QString();
        };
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
        writeOptions(store.folder(), {{"ALLOW_ADD_BY_RANGE", flag},
                                      {"ALLOW_COPY_BY_RANGE", flag},
                                      {"ALLOW_VOUCHER_UPDATE", flag}});
        FakeFileWindowHost host(store.settings(), store.folder());
        TfrmVoucherMas window(host);
        QStringList entries;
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
        QWidget *header = window.pages().widget(0)->layout()->itemAt(0)->widget();
        QVERIFY(header->minimumSizeHint().width() <= 1010);
        QTRY_VERIFY(grid->height() >= 250);
        auto *storePicker = header->findChild<LookupComboBox *>();
        QVERIFY(storePicker);
        QTest::mouseClick(storePicker, Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(storePicker->currentText(), QStringLiteral("W888"));
        const QStringList unseen = unseenParts(*header);
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(u'\n')));
    }
};

QTEST_MAIN(TestVoucherWindows)
#include "tst_voucherwindows.moc"
