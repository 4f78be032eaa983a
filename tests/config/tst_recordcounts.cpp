#include "config/RecordCountJob.h"
#include "config/RecordCountPages.h"
#include "core/Progress.h"
#include "data/DatabaseConnection.h"
#include "setup/DemoData.h"
#include "support/TestStore.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

// "Table Records": each count matches the table, refused tables do not stop the rest, and a
// count can be stopped.
class TestRecordCounts : public QObject {
    Q_OBJECT

private:
    static QList<int> allPages() { return {0, 1, 2}; }

    static bool waitForFinish(RecordCountJob &job, QSignalSpy &finished) {
        return job.isRunning() ? finished.wait(60000) || !finished.isEmpty() : true;
    }

private slots:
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

    void countQuery_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("query");
        QTest::newRow("system") << 0 << "MAS_STORE"
                                << "Select Count(*) From MAS_STORE";
        QTest::newRow("application") << 1 << "MAS_BRAND"
                                     << "Select Count(*) From MAS_BRAND";
        QTest::newRow("stock item") << 1 << "mas_stock_price"
                                    << "Select Count(M_PLUCODE) From mas_stock_price";
        QTest::newRow("customer") << 1 << "MAS_CUSTOMER"
                                  << "Select Count(M_Code) From MAS_CUSTOMER";
        QTest::newRow("sales") << 2 << "POS_SALES"
                               << "Select Count(SALES_CTRNO) From POS_SALES";
        QTest::newRow("ledger") << 2 << "STK_SLEDGER"
                                << "Select Count(S_ID) From STK_SLEDGER";
        QTest::newRow("movement") << 2 << "STK_MOVEMENT"
                                  << "Select Count(S_PLULINKID) From STK_MOVEMENT";
    }
    void countQuery() {
        QFETCH(int, page);
        QFETCH(QString, table);
        QFETCH(QString, query);
        QCOMPARE(recordCountQuery(recordCountPages().at(page).alias, table), query);
    }

    void countsMatchTheTables_data() { TestStore::addDialectRows(); }
    void countsMatchTheTables() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        {
            DatabaseConnection setUp(QStringLiteral("demo"), DatabaseAlias::QuorApp,
                                     store.settings());
            NullProgress progress;
            QVERIFY(DemoData::install(setUp, 40, progress).ok);
        }
        RecordCountJob job(store.settings());
        QSignalSpy counted(&job, &RecordCountJob::rowCounted);
        QSignalSpy failed(&job, &RecordCountJob::rowFailed);
        QSignalSpy pagesDone(&job, &RecordCountJob::pageFinished);
        QSignalSpy finished(&job, &RecordCountJob::finished);
        QVERIFY(job.start(allPages()));
        QVERIFY(waitForFinish(job, finished));
        QCOMPARE(finished.first().at(0).toBool(), false);
        QCOMPARE(pagesDone.size(), 3);
        QCOMPARE(counted.size() + failed.size(), 4 + 23 + 6);

        DatabaseConnection check(QStringLiteral("check"), DatabaseAlias::QuorApp, store.settings());
        QVERIFY(check.isOpen());
        // Only a table whose count column this installation lacks is refused, by the engine.
        for (const QList<QVariant> &signal : failed) {
            const RecordCountPage &page = recordCountPages().at(signal.at(0).toInt());
            const QString table = page.rows.at(signal.at(1).toInt()).table;
            QSqlQuery query(check.database());
            QVERIFY2(!query.exec(recordCountQuery(page.alias, table)), qPrintable(table));
        }
        qint64 nonZero = 0;
        for (const QList<QVariant> &signal : counted) {
            const int page = signal.at(0).toInt();
            const QString table = recordCountPages().at(page).rows.at(signal.at(1).toInt()).table;
            QSqlQuery query(check.database());
            QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && query.next());
            QCOMPARE(signal.at(2).toLongLong(), query.value(0).toLongLong());
            nonZero += signal.at(2).toLongLong() > 0;
        }
        QVERIFY(nonZero > 10); // the demo chain fills most masters
    }

    // A table the installation does not hold is reported; the rows after it are still counted.
    void missingTableDoesNotStopTheOthers() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        {
            DatabaseConnection drop(QStringLiteral("drop"), DatabaseAlias::QuorSys,
                                    store.settings());
            QSqlQuery query(drop.database());
            QVERIFY(query.exec(QStringLiteral("DROP TABLE MAS_STORETYPE")));
        }
        RecordCountJob job(store.settings());
        QSignalSpy counted(&job, &RecordCountJob::rowCounted);
        QSignalSpy failed(&job, &RecordCountJob::rowFailed);
        QSignalSpy finished(&job, &RecordCountJob::finished);
        QVERIFY(job.start({0}));
        QVERIFY(waitForFinish(job, finished));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(1).toInt(), 1);
        QVERIFY(!failed.first().at(2).toString().isEmpty());
        QCOMPARE(counted.size(), 3);
    }

    void cancelStopsAfterTheRunningStatement() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        RecordCountJob job(store.settings());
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

QTEST_GUILESS_MAIN(TestRecordCounts)
#include "tst_recordcounts.moc"
