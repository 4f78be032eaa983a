/*
 * Stress-tests VoucherCounter against a second counter and a concurrent writer. Forty vouchers and
 * 1000 uncounted lines are committed first, then a latch releases two counting threads and one
 * writing thread together. Each thread opens its own named connection, because a QSqlDatabase
 * connection may be used only from the thread that created it. After the joins, the checks require
 * the marked lines to equal the sum of both counters' results, and every voucher's used count and
 * balance to agree with its marked lines.
 */
#include "core/Progress.h"
#include "core/ScriptedMessages.h"
#include "data/DatabaseConnection.h"
#include "masters/voucher/VoucherCounter.h"
#include "masters/voucher/VoucherFixture.h"
#include "support/TestStore.h"

#include <QSqlQuery>
#include <QTest>

#include <latch>
#include <thread>

// Two workstations run "Voucher Update" over the same payment lines at the same moment while a
// terminal keeps writing new ones: every line is counted once, and every voucher's used count
// is the number of its lines marked counted.
class TestVoucherCounting : public QObject {
    Q_OBJECT

private:
    // Lines are spread by line % kVouchers, so each voucher gets 25 of the first 1000 lines and 5
    // of the 200 the terminal writes.
    static constexpr int kVouchers = 40;
    static constexpr int kLines = 1000;
    static constexpr int kNewLines = 200;

    struct Outcome {
        // Stays -1 when readLines fails, which the later check for a count of at least 0 catches.
        qsizetype counted = -1;
        QStringList problems;
    };

    static QString voucherId(int line) {
        return QStringLiteral("V%1").arg(line % kVouchers, 3, 10, QChar('0'));
    }

private slots:
    void twoWorkstationsCountEachLineOnce_data() { TestStore::addDialectRows(); }
    void twoWorkstationsCountEachLineOnce() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        const QDate day(2026, 12, 1);
        {
            // The setup connection closes at the end of this block, before any thread starts.
            DatabaseConnection setUp(QStringLiteral("CoVoucherSetUp"), DatabaseAlias::QuorStk,
                                     store.settings());
            QVERIFY2(setUp.isOpen(), qPrintable(setUp.errorText()));
            // Voucher 0 can take only 20 uses: it completes along the way.
            for (int v = 0; v < kVouchers; ++v)
                VoucherFixture::addVoucher(setUp.database(), voucherId(v), v == 0 ? 20 : 1000, 0);
            QSqlDatabase db = setUp.database();
            QVERIFY(db.transaction());
            for (int line = 0; line < kLines; ++line)
                VoucherFixture::addLine(db, line, voucherId(line), day);
            QVERIFY(db.commit());
        }

        // Counts both counters and the terminal, so none starts its work until all three have
        // opened their connections.
        std::latch start(3);
        Outcome workers[2];
        QStringList terminalProblems;
        const auto countLines = [&](int worker) {
            DatabaseConnection connection(QStringLiteral("CoVoucheSTK%1").arg(worker),
                                          DatabaseAlias::QuorStk, store.settings());
            ScriptedMessages messages;
            VoucherCounter counter(connection.database(), messages);
            NullProgress progress;
            QList<PaymentLine> lines;
            start.arrive_and_wait();
            // Both counters read the same day's range and so compete for the same lines; the
            // terminal's lines, stamped 18:00 that day, may or may not be among those read.
            if (counter.readLines(day, day, &lines))
                workers[worker].counted = counter.count(lines, progress);
            // Appending the connection's error text lets the final check demand a list holding
            // just one empty string, meaning no messages and no connection error.
            workers[worker].problems = messages.texts() + QStringList{connection.errorText()};
        };
        const auto writeLines = [&] {
            DatabaseConnection connection(QStringLiteral("CoTerminal"), DatabaseAlias::QuorStk,
                                          store.settings());
            ScriptedMessages messages;
            start.arrive_and_wait();
            for (int line = kLines; line < kLines + kNewLines; ++line) {
                SqlRunner(connection.database(), messages)
                    .insert(QStringLiteral("POS_PAYMENT"),
                            VoucherFixture::paymentLine(line, voucherId(line),
                                                        QDateTime(day, QTime(18, 0)), "C2"));
            }
            terminalProblems = messages.texts() + QStringList{connection.errorText()};
        };
        std::thread first(countLines, 0);
        std::thread second(countLines, 1);
        std::thread terminal(writeLines);
        first.join();
        second.join();
        terminal.join();

        for (const Outcome &worker : workers) {
            QCOMPARE(worker.problems, QStringList{QString()});
            QVERIFY(worker.counted >= 0);
        }
        QCOMPARE(terminalProblems, QStringList{QString()});

        DatabaseConnection check(QStringLiteral("CoVoucherCheck"), DatabaseAlias::QuorStk,
                                 store.settings());
        QSqlQuery query(check.database());
        // Every line the two read was counted by exactly one of them.
        QVERIFY(query.exec("SELECT COUNT(*) FROM POS_PAYMENT WHERE PYMT_VCUPDATE = 'T'"));
        QVERIFY(query.next());
        const int marked = query.value(0).toInt();
        // Lines the terminal wrote may have been counted too, so only a lower bound of kLines
        // holds here.
        QVERIFY(marked >= kLines);
        // Equal sums mean no line was counted by both workers and none was marked without being
        // counted.
        QCOMPARE(workers[0].counted + workers[1].counted, qsizetype(marked));
        // Transaction numbers below 1000 are the lines committed before the threads started, and
        // each of them must be marked.
        QVERIFY(query.exec("SELECT COUNT(*) FROM POS_PAYMENT WHERE PYMT_VCUPDATE = 'T' AND "
                           "PYMT_TRANSNO < 1000"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), kLines);
        // Each voucher's uses are its marked lines, and its balance what is left of its total.
        QVERIFY(query.exec(
            "SELECT v.M_ID, v.M_USED_COUNT, v.M_TOTAL_COUNT - v.M_BALANCE_COUNT, v.M_STATUS, "
            "(SELECT COUNT(*) FROM POS_PAYMENT p WHERE p.PYMT_VCID = v.M_ID "
            "AND p.PYMT_VCUPDATE = 'T') FROM MAS_VOUCHER v ORDER BY v.M_ID"));
        int vouchers = 0;
        while (query.next()) {
            ++vouchers;
            const QString id = query.value(0).toString();
            QCOMPARE(query.value(1).toInt(), query.value(4).toInt());
            QCOMPARE(query.value(2).toInt(), query.value(4).toInt());
            // Only V000, with a total of 20 against at least 25 marked lines, is expected to end
            // with status C.
            QCOMPARE(query.value(3).toString(),
                     id == voucherId(0) ? QStringLiteral("C") : QStringLiteral("T"));
        }
        // Confirms the query covered every voucher, so the per-row checks could not pass on an
        // empty result.
        QCOMPARE(vouchers, kVouchers);
    }
};

QTEST_GUILESS_MAIN(TestVoucherCounting)
#include "tst_vouchercounting.moc"
