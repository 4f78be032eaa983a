/*
 * Tests TdlgRecord, the record-count window, mostly against one SQLite store that initTestCase
 * fills once with demo data. The helper counts reads column 2 of a page's tree, and countAndWait
 * runs count() until countingFinished. The tests check the labels shown before counting, after
 * counting nothing and after completing. They also check that only pages whose box is ticked
 * change, and that the window switches to the counted page. Further tests count the stock page of
 * a store built by StoreInitialiser in each dialect, and check that a dropped table produces one
 * error message through ScriptedMessages.
 */
#include "config/RecordCountPages.h"
#include "config/ui/TdlgRecord.h"
#include "core/Progress.h"
#include "core/ScriptedMessages.h"
#include "data/DatabaseConnection.h"
#include "setup/DemoData.h"
#include "setup/StoreInitialiser.h"
#include "support/TestStore.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

// The record-count window: only ticked pages are counted, the label says how it ended.
class TestTdlgRecord : public QObject {
    Q_OBJECT

private:
    // Created once in initTestCase and shared by every test that does not build its own store.
    // onlyTickedPagesAreCounted depends on the demo rows installed into it.
    std::unique_ptr<TestStore> m_store;

    // Column 2 holds the count text, one top-level item per table of the page, in the page's
    // order.
    static QStringList counts(TdlgRecord &dialog, int page) {
        QStringList shown;
        QTreeWidget *list = dialog.pageList(page);
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            shown.append(list->topLevelItem(row)->text(2));
        return shown;
    }

    // If the count finished synchronously, the spy already holds the signal and waiting would only
    // time out. Otherwise this waits up to 60 s for it.
    static void countAndWait(TdlgRecord &dialog) {
        QSignalSpy finished(&dialog, &TdlgRecord::countingFinished);
        dialog.count();
        if (finished.isEmpty())
            QVERIFY(finished.wait(60000));
    }

private slots:
    void initTestCase() {
        m_store = std::make_unique<TestStore>(SqlDialect::Sqlite);
        QVERIFY2(m_store->isReady(), qPrintable(m_store->errorText()));
        // The demo data goes in through the QuorApp connection. Its MAS_BRAND rows are what make
        // the brand count on page 1 nonzero later.
        DatabaseConnection setUp(QStringLiteral("demo"), DatabaseAlias::QuorApp,
                                 m_store->settings());
        NullProgress progress;
        QVERIFY(DemoData::install(setUp, 20, progress).ok);
    }

    void opensWithNothingCounted() {
        ScriptedMessages messages;
        TdlgRecord dialog(m_store->settings(), QStringLiteral("ADMIN"), messages);
        // The expected tab captions include their leading and trailing spaces.
        QCOMPARE(dialog.pages()->tabText(0), QStringLiteral("   System   "));
        QCOMPARE(dialog.pages()->tabText(2), QStringLiteral("    Stock    "));
        QCOMPARE(dialog.tableLabel(), QStringLiteral("<None>"));
        for (int page = 0; page < 3; ++page) {
            QVERIFY(!dialog.pageBox(page)->isChecked());
            // Before any count, every row of every page shows "0" and no page box is ticked.
            QCOMPARE(counts(dialog, page),
                     QStringList(dialog.pageList(page)->topLevelItemCount(), QStringLiteral("0")));
        }
    }

    void nothingTickedCountsNothing() {
        ScriptedMessages messages;
        TdlgRecord dialog(m_store->settings(), QStringLiteral("ADMIN"), messages);
        countAndWait(dialog);
        // With no page ticked, the label becomes "<No Define>", nothing is counted, the four
        // system rows keep "0" and no message appears.
        QCOMPARE(dialog.tableLabel(), QStringLiteral("<No Define>"));
        QCOMPARE(counts(dialog, 0), QStringList(4, QStringLiteral("0")));
        QVERIFY(messages.entries().isEmpty());
    }

    // Only the ticked page changes; the demo chain's stores stay uncounted on the system page.
    void onlyTickedPagesAreCounted() {
        ScriptedMessages messages;
        TdlgRecord dialog(m_store->settings(), QStringLiteral("ADMIN"), messages);
        dialog.pageBox(1)->setChecked(true);
        countAndWait(dialog);
        QCOMPARE(dialog.tableLabel(), QStringLiteral("<Completed>"));
        // The window shows the page it counted, here page 1.
        QCOMPARE(dialog.pages()->currentIndex(), 1);
        QCOMPARE(counts(dialog, 0), QStringList(4, QStringLiteral("0")));
        const QStringList application = counts(dialog, 1);
        // The next line checks that index 11 on page 1 really names MAS_BRAND, so a reordered page
        // fails there instead of silently reading another table's count.
        const int brand = 11; // MAS_BRAND
        QCOMPARE(recordCountPages().at(1).rows.at(brand).table, QStringLiteral("MAS_BRAND"));
        QVERIFY(application.at(brand).toInt() > 0);
        QVERIFY(messages.entries().isEmpty());
    }

    // On a store made by `init`, ticking "Calculate Stock Records" and clicking "&OK" counts
    // the six tables of the stock page, the ledgers among them, without a message.
    void stockPageCountsAStoreMadeByInit_data() { TestStore::addDialectRows(); }
    void stockPageCountsAStoreMadeByInit() {
        QFETCH(SqlDialect, dialect);
        // The temporary directory serves as the home of the initialised store and is removed when
        // the test ends.
        QTemporaryDir home;
        StoreInitOptions options;
        options.home = home.path();
        options.adminPassword = QStringLiteral("secret");
        // The server row sets up a database of its own.
        std::unique_ptr<TestStore> server;
        // Only Postgres needs a server. Its name is taken from a TestStore of that dialect, and
        // the other dialects leave options.server unset.
        if (dialect == SqlDialect::Postgres) {
            server = std::make_unique<TestStore>(dialect);
            QUORVEL_REQUIRE_STORE(*server);
            options.server = server->settings().aliases.value(DatabaseAlias::QuorSys).serverName;
        }
        NullProgress progress;
        const StoreInitReport made =
            StoreInitialiser::run(options, progress, [] { return QString(); });
        QVERIFY2(made.ok, qPrintable(made.errorText));
        const DatabaseSettings settings = DatabaseSettings::installed(home.path());
        // Rows of their own in each table: 1 sale, 2 sale lines, ... 6 detail ledger rows.
        {
            DatabaseConnection stock(QStringLiteral("stockRows"), DatabaseAlias::QuorStk, settings);
            QVERIFY2(stock.isOpen(), qPrintable(stock.errorText()));
            const std::pair<const char *, const char *> inserts[] = {
                {"INSERT INTO POS_SALES (SALES_STORE) VALUES (?)", "S1"},
                {"INSERT INTO POS_SALESDTL (SDTL_CTRNO) VALUES (?)", "C2"},
                {"INSERT INTO SAL_CUSTOMER_BAL (CB_CODE) VALUES (?)", "B3"},
                {"INSERT INTO STK_MLEDGER (S_PLULINKID) VALUES (?)", "M5"},
                {"INSERT INTO STK_SLEDGER (S_STORE) VALUES (?)", "D6"},
                {"INSERT INTO STK_MOVEMENT (S_PLULINKID) VALUES (?)", "V4"}};
            for (const auto &[sql, value] : inserts) {
                // The last character of each value gives the row count, for example "S1" → 1 row
                // and "D6" → 6 rows. The counts in page order are therefore 1, 2, 3, 5, 6 and 4.
                const int rows = QByteArray(value).right(1).toInt();
                for (int n = 0; n < rows; ++n) {
                    QSqlQuery insert(stock.database());
                    QVERIFY(insert.prepare(QLatin1String(sql)));
                    insert.addBindValue(QLatin1String(value));
                    QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
                }
            }
        }
        ScriptedMessages messages;
        TdlgRecord dialog(settings, QStringLiteral("ADMIN"), messages);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.pages()->setCurrentIndex(2);
        // The click goes 5 px from the box's left edge, halfway down, where its indicator is
        // drawn, so it ticks the box the way a user would.
        QTest::mouseClick(dialog.pageBox(2), Qt::LeftButton, {},
                          QPoint(5, dialog.pageBox(2)->height() / 2));
        QVERIFY(dialog.pageBox(2)->isChecked());
        QPushButton *ok = nullptr;
        // The OK button is found by its text. If several buttons match, the last one wins.
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            ok = button->text() == u"&OK" ? button : ok;
        QVERIFY(ok);
        QSignalSpy finished(&dialog, &TdlgRecord::countingFinished);
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!finished.isEmpty() || finished.wait(60000));
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(dialog.tableLabel(), QStringLiteral("<Completed>"));
        QCOMPARE(dialog.pages()->currentIndex(), 2);
        QCOMPARE(counts(dialog, 2), (QStringList{"1", "2", "3", "5", "6", "4"}));
        // Page 0 was not ticked, so its four rows keep "0".
        QCOMPARE(counts(dialog, 0), QStringList(4, QStringLiteral("0")));
    }

    // A table the store does not hold is told once at the end, named with the engine's message;
    // the rows after it are counted.
    void refusedTablesAreReportedAfterTheRest() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        {
            DatabaseConnection drop(QStringLiteral("drop"), DatabaseAlias::QuorStk,
                                    store.settings());
            // STK_MLEDGER is the fourth row of page 2. The extra STK_MOVEMENT row gives the last
            // row a known count of 1, which proves counting went on past the failure.
            QVERIFY(QSqlQuery(drop.database()).exec(QStringLiteral("DROP TABLE STK_MLEDGER")));
            QVERIFY(
                QSqlQuery(drop.database())
                    .exec(QStringLiteral("INSERT INTO STK_MOVEMENT (S_PLULINKID) VALUES ('X')")));
        }
        ScriptedMessages messages;
        TdlgRecord dialog(store.settings(), QStringLiteral("ADMIN"), messages);
        dialog.pageBox(2)->setChecked(true);
        countAndWait(dialog);
        QCOMPARE(dialog.pages()->currentIndex(), 2);
        QCOMPARE(messages.entries().size(), 1);
        QCOMPARE(messages.entries().first().kind, ScriptedMessages::Kind::Error);
        // The message names the table, then " : ", then the engine's text.
        QVERIFY(messages.entries().first().text.startsWith(QStringLiteral("STK_MLEDGER : ")));
        QCOMPARE(counts(dialog, 2).last(), QStringLiteral("1"));
        // A refused table still ends with "<Completed>".
        QCOMPARE(dialog.tableLabel(), QStringLiteral("<Completed>"));
    }
};

QTEST_MAIN(TestTdlgRecord)
#include "tst_tdlgrecord.moc"
