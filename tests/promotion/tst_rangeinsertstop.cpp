#include "PromotionFixture.h"

#include "core/Progress.h"
#include "data/SqlRunner.h"
#include "data/StoreBusyWait.h"
#include "data/table/Transaction.h"
#include "promotion/PromotionRangeInsert.h"

#include <QThread>

#include <functional>
#include <utility>

namespace {

// The messages of a clerk who, reading the first refusal, lets something else happen first.
class MessagesWithAction : public ScriptedMessages {
public:
    explicit MessagesWithAction(std::function<void()> action) : m_action(std::move(action)) {}
    void information(const QString &text, Button button) override {
        ScriptedMessages::information(text, button);
        if (m_action)
            std::exchange(m_action, nullptr)();
    }

private:
    std::function<void()> m_action;
};

PromotionRange pluRange(const QString &from, const QString &to) {
    PromotionRange range;
    range.pluCode = PromotionRange::Bounds{from, to};
    return range;
}

// Refuses the stamp of item A2 by promotion R1, as the store refuses one item's value.
void refuseA2(PromotionFixture &f, SqlDialect dialect) {
    if (dialect == SqlDialect::Sqlite) {
        f.exec("CREATE TRIGGER REFUSE_A2 BEFORE UPDATE ON MAS_STOCK_PRICE WHEN "
               "NEW.M_PLULINKID = 'A2-A2' AND NEW.M_PROMCODE = 'R1' BEGIN "
               "SELECT RAISE(ABORT, 'refused'); END");
        return;
    }
    f.exec("CREATE FUNCTION refuse_a2() RETURNS trigger AS $$ BEGIN IF NEW.M_PLULINKID = "
           "'A2-A2' AND NEW.M_PROMCODE = 'R1' THEN RAISE EXCEPTION 'refused'; END IF; "
           "RETURN NEW; END $$ LANGUAGE plpgsql");
    f.exec("CREATE TRIGGER refuse_a2 BEFORE UPDATE ON MAS_STOCK_PRICE FOR EACH ROW "
           "EXECUTE FUNCTION refuse_a2()");
}

} // namespace

// A range insert meets a failure that is not an item's own: it stops there and says so once,
// with what it inserted before, instead of failing again for every item left.
class TestRangeInsertStop : public QObject {
    Q_OBJECT

private slots:
    // The server ends the run's session while it goes item by item (the clerk reads the first
    // refusal meanwhile): the batch is lost, the run stops with one message.
    void lostConnectionStopsTheRunOnce() {
        PromotionFixture f(SqlDialect::Postgres);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        for (const QString plu : {"A1", "A2", "A3", "A4", "A5"})
            f.addItem(plu);
        refuseA2(f, SqlDialect::Postgres);
        QVERIFY(f.addHeader("MB", "R1"));
        DatabaseConnection run(QStringLiteral("CoRangeInsert"), DatabaseAlias::QuorApp,
                               f.store.settings());
        const QVariant pid =
            SqlRunner(run.database()).firstRow(QStringLiteral("SELECT pg_backend_pid()")).value(0);
        MessagesWithAction messages([&] {
            SqlRunner(f.direct->database())
                .run(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
            QThread::msleep(100);
        });
        NullProgress progress;
        const auto outcome = PromotionRangeInsert(run.database(), messages, f.rules->current())
                                 .run(pluRange("A1", "A5"), false, 0, progress);
        QVERIFY(!outcome.completed);
        QCOMPARE(outcome.inserted, 0);
        QCOMPARE(messages.entries().size(), 2);
        QCOMPARE(messages.entries().at(0).kind, ScriptedMessages::Kind::Information);
        QVERIFY(messages.texts().at(0).contains(QStringLiteral("refused")));
        QCOMPARE(messages.entries().at(1).kind, ScriptedMessages::Kind::Error);
        QVERIFY2(messages.texts().at(1).endsWith(PromotionRangeInsert::stoppedText(0)),
                 qPrintable(messages.texts().at(1)));
        QCOMPARE(f.count("MAS_PROMOTION_GROUP"), 0);
        QCOMPARE(f.stampOf("A1"), QStringLiteral("| L1 | L2"));
    }

    // Another workstation keeps the store (SQLite) or an item's row (PostgreSQL) past the wait's
    // limit: the batches before stay, the run stops at the busy one and tells it once.
    void busyStoreStopsTheRunOnce_data() { TestStore::addDialectRows(); }
    void busyStoreStopsTheRunOnce() {
        QFETCH(SqlDialect, dialect);
        PromotionFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        const int items = PromotionRangeInsert::kBatchSize + 3;
        for (int n = 1; n <= items; ++n)
            f.addItem(QStringLiteral("A%1").arg(n, 4, 10, QLatin1Char('0')));
        QVERIFY(f.addHeader("MB", "R1"));
        DatabaseSettings settings = f.store.settings();
        settings.lockWaitSeconds = 1;
        DatabaseConnection run(QStringLiteral("CoRangeInsert"), DatabaseAlias::QuorApp, settings);
        if (dialect == SqlDialect::Postgres) // a wait without end would fail here, not hang
            QVERIFY(
                SqlRunner(run.database())
                    .run(QStringLiteral("SELECT set_config('statement_timeout', '20s', false)")));
        DatabaseConnection other(QStringLiteral("CoOther"), DatabaseAlias::QuorApp,
                                 f.store.settings());
        // The other workstation starts its save once the first batch is in.
        std::unique_ptr<Transaction> held;
        class HoldAfterFirstBatch : public NullProgress {
        public:
            explicit HoldAfterFirstBatch(std::function<void()> hold) : m_hold(std::move(hold)) {}
            bool step(qint64) override {
                if (m_hold)
                    std::exchange(m_hold, nullptr)();
                return true;
            }

        private:
            std::function<void()> m_hold;
        } progress([&] {
            held = std::make_unique<Transaction>(other.database());
            SqlRunner(other.database())
                .run(QStringLiteral("UPDATE MAS_STOCK SET M_DESC = 'Held' WHERE M_PLUCODE = ?"),
                     {QStringLiteral("A%1").arg(items, 4, 10, QLatin1Char('0'))});
        });
        ScriptedMessages messages;
        const auto outcome = PromotionRangeInsert(run.database(), messages, f.rules->current())
                                 .run(pluRange("A0001", "A9999"), false, 0, progress);
        held.reset();
        QVERIFY(!outcome.completed);
        QCOMPARE(outcome.inserted, PromotionRangeInsert::kBatchSize);
        QCOMPARE(messages.entries().size(), 1);
        QCOMPARE(messages.entries().at(0).kind, ScriptedMessages::Kind::Error);
        QVERIFY2(messages.texts().at(0).startsWith(StoreBusyWait::busyText(1000)),
                 qPrintable(messages.texts().at(0)));
        QVERIFY(messages.texts().at(0).endsWith(
            PromotionRangeInsert::stoppedText(PromotionRangeInsert::kBatchSize)));
        QCOMPARE(f.count("MAS_PROMOTION_GROUP"), PromotionRangeInsert::kBatchSize);
    }
};

QTEST_GUILESS_MAIN(TestRangeInsertStop)
#include "tst_rangeinsertstop.moc"
