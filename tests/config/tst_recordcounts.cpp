/*
 * Tests RecordCountJob and formatRecordCount against test stores. countsMatchTheTables opens one
 * connection per database alias and gives every table a different number of rows. It records each
 * table's COUNT(*) and runs the job over all pages. It then matches each rowCounted signal, keyed
 * by page and row index, to the case at that position, and checks that recordCountPages lists the
 * tables in the same order. The other two tests cover per-row failures: they drop a table, and
 * they cancel from the rowStarted signal, which leaves exactly one counted row and a finished
 * signal that reports cancellation.
 */
#include "config/RecordCountJob.h"
#include "config/RecordCountPages.h"
#include "core/Progress.h"
#include "data/DatabaseConnection.h"
#include "setup/DemoData.h"
#include "support/TestStore.h"

#include <QSet>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// "Table Records": each count matches the table, refused tables do not stop the rest, and a
// count can be stopped.
class TestRecordCounts : public QObject {
    Q_OBJECT

private:
    // The three page indices: 0, 1 and 2, which are also the indices into the connections vector
    // and the range of the per-page loops below.
    static QList<int> allPages() { return {0, 1, 2}; }

    // A job that is no longer running counts as finished. Otherwise this waits up to 60 s, and it
    // still succeeds if the spy already holds the signal, because wait() only watches for a new
    // emission that arrives after it is called.
    static bool waitForFinish(RecordCountJob &job, QSignalSpy &finished) {
        return job.isRunning() ? finished.wait(60000) || !finished.isEmpty() : true;
    }

private slots:
    // Three cases: zero, a value below a thousand that gets no separator, and a seven-digit value
    // grouped in threes, 1234567 → "1,234,567".
    void countFormat_data() {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("0");
        QTest::newRow("hundreds") << qint64(999) << QStringLiteral("999");
        QTest::newRow("millions") << qint64(1234567) << QStringLiteral("1,234,567");
    }
    void countFormat() {
        QFETCH(qint64, count);
        QFETCH(QString, shown);
        QCOMPARE(formatRecordCount(count), shown);
    }

    // Each row counts its own table: every table gets a different number of rows of its own,
    // and each row's count is checked against the table this test names for its caption.
    void countsMatchTheTables_data() { TestStore::addDialectRows(); }
    void countsMatchTheTables() {
        QFETCH(SqlDialect, dialect);
        struct Case {
            int page;
            const char *table;
            const char *description;
            const char *insert; // one row, its one value bound: a code of its own
            int rows;           // rows the test adds
        };
        // Every row counts, also one whose columns the chain's other programs fill are empty
        // (a sale without its counter number).
        const Case cases[] = {
            {0, "MAS_REGION", "Region", "INSERT INTO MAS_REGION (M_CODE) VALUES (?)", 1},
            {0, "MAS_STORETYPE", "Store Type", "INSERT INTO MAS_STORETYPE (M_CODE) VALUES (?)", 2},
            {0, "MAS_STORE", "Store", "INSERT INTO MAS_STORE (M_CODE) VALUES (?)", 3},
            {0, "MAS_USERGROUP", "User Group", "INSERT INTO MAS_USERGROUP (M_CODE) VALUES (?)", 4},
            {1, "MAS_WSCLASS", "Terminal Class", "INSERT INTO MAS_WSCLASS (M_CODE) VALUES (?)", 1},
            {1, "MAS_WORKSTATION", "Terminal",
             "INSERT INTO MAS_WORKSTATION (M_STORE, M_CODE) VALUES ('S1', ?)", 2},
            {1, "MAS_USER", "User", "INSERT INTO MAS_USER (M_CODE) VALUES (?)", 3},
            {1, "MAS_SHIFT", "Shift", "INSERT INTO MAS_SHIFT (M_CODE) VALUES (?)", 4},
            {1, "MAS_PAYMENT", "Payment", "INSERT INTO MAS_PAYMENT (M_CODE) VALUES (?)", 5},
            {1, "MAS_DISCOUNT", "Discount", "INSERT INTO MAS_DISCOUNT (M_CODE) VALUES (?)", 6},
            {1, "MAS_PREMIUM", "Premium", "INSERT INTO MAS_PREMIUM (M_CODE) VALUES (?)", 7},
            {1, "MAS_MONEYNOTE", "Money Note", "INSERT INTO MAS_MONEYNOTE (M_DESC) VALUES (?)", 8},
            {1, "MAS_EXCHANGE", "Foreign Rate", "INSERT INTO MAS_EXCHANGE (M_CODE) VALUES (?)", 9},
            {1, "MAS_PRICELEVEL", "Price Level", "INSERT INTO MAS_PRICELEVEL (M_CODE) VALUES (?)",
             10},
            {1, "MAS_SUPPLIER", "Supplier", "INSERT INTO MAS_SUPPLIER (M_CODE) VALUES (?)", 11},
            {1, "MAS_BRAND", "Brand", "INSERT INTO MAS_BRAND (M_CODE) VALUES (?)", 12},
            {1, "MAS_CATEGORY", "Category", "INSERT INTO MAS_CATEGORY (M_CODE) VALUES (?)", 13},
            {1, "MAS_GROUP", "Group", "INSERT INTO MAS_GROUP (M_CODE) VALUES (?)", 14},
            {1, "MAS_DEPARTMENT", "Department", "INSERT INTO MAS_DEPARTMENT (M_CODE) VALUES (?)",
             15},
            {1, "MAS_COLORSIZE", "Attribute & Size",
             "INSERT INTO MAS_COLORSIZE (M_CODE) VALUES (?)", 16},
            {1, "MAS_MEASUREMENT", "Measurement", "INSERT INTO MAS_MEASUREMENT (M_CODE) VALUES (?)",
             17},
            {1, "MAS_STOCK", "Stock",
             "INSERT INTO MAS_STOCK (M_PLUCODE, M_LINKCODE, M_PLULINKID) VALUES (?, 'L', 'ID')",
             18},
            {1, "MAS_STOCK_PRICE", "Stock With Price",
             "INSERT INTO MAS_STOCK_PRICE (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_LEVEL, M_QTY, "
             "M_OFQTY) VALUES (?, 'L', 'ID', 'L1', 1, 1)",
             19},
            {1, "MAS_STOCK_SUPP", "Stock With Supplier Link",
             "INSERT INTO MAS_STOCK_SUPP (M_SUPPLIER, M_PLUCODE, M_LINKCODE, M_PLULINKID) "
             "VALUES ('SUP', 'P', 'L', ?)",
             20},
            {1, "MAS_CLASS", "Customer Class", "INSERT INTO MAS_CLASS (M_CODE) VALUES (?)", 21},
            {1, "MAS_TYPE", "Customer Type", "INSERT INTO MAS_TYPE (M_CODE) VALUES (?)", 22},
            {1, "MAS_CUSTOMER", "Customer", "INSERT INTO MAS_CUSTOMER (M_CODE) VALUES (?)", 23},
            {2, "POS_SALES", "Pos Sales Master", "INSERT INTO POS_SALES (SALES_STORE) VALUES (?)",
             1},
            {2, "POS_SALESDTL", "Pos Sales Detail",
             "INSERT INTO POS_SALESDTL (SDTL_CTRNO) VALUES (?)", 2},
            {2, "SAL_CUSTOMER_BAL", "Customer Balancing",
             "INSERT INTO SAL_CUSTOMER_BAL (CB_CODE) VALUES (?)", 3},
            {2, "STK_MLEDGER", "Stock Master Ledger",
             "INSERT INTO STK_MLEDGER (S_PLULINKID) VALUES (?)", 5},
            {2, "STK_SLEDGER", "Stock Detail Ledger",
             "INSERT INTO STK_SLEDGER (S_PLULINKID) VALUES (?)", 6},
            {2, "STK_MOVEMENT", "MTD & YTD Stock Movement",
             "INSERT INTO STK_MOVEMENT (S_PLULINKID) VALUES (?)", 4},
        };
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        // The order matters because connections.at(c.page) picks the database by page: page 0 uses
        // QuorSys, page 1 QuorApp and page 2 QuorStk.
        const DatabaseAlias aliases[] = {DatabaseAlias::QuorSys, DatabaseAlias::QuorApp,
                                         DatabaseAlias::QuorStk};
        std::vector<std::unique_ptr<DatabaseConnection>> connections;
        // Each name comes from the vector's size before the push, giving check0, check1 and
        // check2, so the three connections never share a name.
        for (DatabaseAlias alias : aliases)
            connections.push_back(std::make_unique<DatabaseConnection>(
                QStringLiteral("check%1").arg(connections.size()), alias, store.settings()));
        // What each table holds: the installation's rows and the test's.
        QMap<QString, qint64> expected;
        // Each case binds the codes C1 to Cn, one insert per row. The count taken afterwards
        // includes any rows the store already held, so expected is the table's real total and not
        // just c.rows. If the count query fails, the table is left out of expected, and value()
        // then yields 0 for it.
        for (const Case &c : cases) {
            QSqlDatabase db = connections.at(c.page)->database();
            for (int n = 1; n <= c.rows; ++n) {
                QSqlQuery insert(db);
                QVERIFY2(insert.prepare(QLatin1String(c.insert)), c.table);
                insert.addBindValue(QStringLiteral("C%1").arg(n));
                QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
            }
            QSqlQuery count(db);
            if (count.exec(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(c.table)) &&
                count.next())
                expected.insert(QLatin1String(c.table), count.value(0).toLongLong());
        }
        RecordCountJob job(store.settings());
        QSignalSpy counted(&job, &RecordCountJob::rowCounted);
        QSignalSpy failed(&job, &RecordCountJob::rowFailed);
        QSignalSpy finished(&job, &RecordCountJob::finished);
        // The job runs asynchronously, so the start is followed by waitForFinish. A false first
        // argument in finished means the run was not cancelled; the cancel test expects true.
        QVERIFY(job.start(allPages()));
        QVERIFY(waitForFinish(job, finished));
        QCOMPARE(finished.first().at(0).toBool(), false);

        // The rows in the order of the cases: the row of each case on its page.
        QMap<std::pair<int, int>, const Case *> caseOfRow;
        // The row index restarts at 0 whenever the page changes. The first four cases become (0,0)
        // to (0,3), MAS_WSCLASS becomes (1,0), and POS_SALES becomes (2,0). This relies on the
        // cases being grouped by page in the window's order.
        int row = 0;
        for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
            row = i > 0 && cases[i].page == cases[i - 1].page ? row + 1 : 0;
            caseOfRow.insert({cases[i].page, row}, &cases[i]);
        }
        QCOMPARE(failed.size(), 0);
        // Every (page, row) key is distinct, so caseOfRow holds one entry per case, and the job
        // must emit exactly one rowCounted per listed table.
        QCOMPARE(counted.size(), caseOfRow.size());
        for (const QList<QVariant> &signal : counted) {
            // rowCounted carries page, row and count, in that order. A position no case has gives
            // a null pointer, which the next check rejects.
            const Case *c = caseOfRow.value({signal.at(0).toInt(), signal.at(1).toInt()});
            QVERIFY(c);
            QVERIFY2(signal.at(2).toLongLong() == expected.value(QLatin1String(c->table)),
                     qPrintable(QStringLiteral("%1: %2 counted, %3 rows")
                                    .arg(QLatin1String(c->table))
                                    .arg(signal.at(2).toLongLong())
                                    .arg(expected.value(QLatin1String(c->table)))));
        }
        // The window lists each table with its description, in the cases' order.
        for (auto it = caseOfRow.cbegin(); it != caseOfRow.cend(); ++it) {
            const RecordCountRow &listed =
                recordCountPages().at(it.key().first).rows.at(it.key().second);
            QCOMPARE(listed.table, QLatin1String(it.value()->table));
            QCOMPARE(listed.description, QLatin1String(it.value()->description));
        }
        // No two tables of a page hold as many rows, so a row counting another table shows
        // another number.
        for (int page = 0; page < 3; ++page) {
            QSet<qint64> seen;
            for (const Case &c : cases) {
                if (c.page != page)
                    continue;
                const qint64 rows = expected.value(QLatin1String(c.table));
                QVERIFY2(!seen.contains(rows), c.table);
                seen.insert(rows);
            }
        }
    }

    // A table the installation does not hold is reported; the rows after it are still counted.
    void missingTableDoesNotStopTheOthers() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        {
            DatabaseConnection drop(QStringLiteral("drop"), DatabaseAlias::QuorSys,
                                    store.settings());
            QSqlQuery query(drop.database());
            // MAS_STORETYPE is row 1 on page 0, so only page 0 is started below. That gives
            // exactly one failure at index 1, with an engine message, and the other three rows are
            // still counted.
            QVERIFY(query.exec(QStringLiteral("DROP TABLE MAS_STORETYPE")));
        }
        RecordCountJob job(store.settings());
        QSignalSpy counted(&job, &RecordCountJob::rowCounted);
        QSignalSpy failed(&job, &RecordCountJob::rowFailed);
        QSignalSpy finished(&job, &RecordCountJob::finished);
        QVERIFY(job.start({0}));
        QVERIFY(waitForFinish(job, finished));
        QCOMPARE(failed.size(), 1);
        // rowFailed carries page, row and message text, so argument 1 is the row index.
        QCOMPARE(failed.first().at(1).toInt(), 1);
        QVERIFY(!failed.first().at(2).toString().isEmpty());
        QCOMPARE(counted.size(), 3);
    }

    void cancelStopsAfterTheRunningStatement() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        RecordCountJob job(store.settings());
        // With a direct connection, cancel runs inside the rowStarted emission, in whichever
        // thread emits it. The request is therefore already set when the first row's statement
        // runs. The test expects that statement to finish and be counted, and nothing after it.
        connect(&job, &RecordCountJob::rowStarted, &job, &RecordCountJob::cancel,
                Qt::DirectConnection);
        QSignalSpy counted(&job, &RecordCountJob::rowCounted);
        QSignalSpy finished(&job, &RecordCountJob::finished);
        QVERIFY(job.start(allPages()));
        QVERIFY(waitForFinish(job, finished));
        QCOMPARE(finished.first().at(0).toBool(), true);
        QCOMPARE(counted.size(), 1);
    }
};

// No widget is created here, so the event loop runs without a GUI application.
QTEST_GUILESS_MAIN(TestRecordCounts)
#include "tst_recordcounts.moc"
