// Measures the range insert of the promotion menu on a large store: 100,000 items into one
// promotion, then "Clear All" of them, as the range dialog runs them. Usage:
//   bench_promotion --home DIR [--items N]
// on a store made by `quorvel-office-cli init --home DIR [--server CONNINFO] --demo --items
// 1000000`. Prints the median of a few runs and the items per second.
#include "core/Progress.h"
#include "core/ScriptedMessages.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "promotion/PromotionHeader.h"
#include "promotion/PromotionRangeInsert.h"

#include "BenchTiming.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// The insert and the clear each run three times, fewer than BenchTiming::kRuns, and
// BenchTiming::median takes the element at size / 2. With three sorted times that is index 1, the
// middle one.
constexpr int kRuns = 3;

// Counts the steps, as the progress dialog would be told them.
class CountingProgress : public Progress {
public:
    // The count is reset at the start of every run, so after an insert `progress.steps` holds that
    // run's steps only.
    void start(const QString &, qint64) override { steps = 0; }
    // This always returns true, so no run is ever cancelled through the progress.
    bool step(qint64) override {
        ++steps;
        return true;
    }
    void finish() override {}
    int steps = 0;
};

// The text goes to stderr, and the 1 becomes `main`'s exit status.
int fail(const QString &text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption(
        {QStringLiteral("home"), QStringLiteral("program folder"), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("items"), QStringLiteral("items per promotion"),
                      QStringLiteral("N"), QStringLiteral("100000")});
    parser.process(app);
    const int items = parser.value(QStringLiteral("items")).toInt();
    const DatabaseSettings databases =
        DatabaseSettings::installed(parser.value(QStringLiteral("home")));
    DatabaseConnection connection(QStringLiteral("coBenchPromotion"), DatabaseAlias::QuorApp,
                                  databases);
    if (!connection.isOpen())
        return fail(connection.errorText());
    ScriptedMessages messages;
    SqlRunner sql(connection.database(), messages);

    // The level most items are priced at, and the PLU codes of the first `items` of them.
    const SqlRow level = sql.firstRow(QStringLiteral(
        "SELECT M_LEVEL FROM MAS_STOCK_PRICE GROUP BY M_LEVEL ORDER BY COUNT(*) DESC LIMIT 1"));
    // Codes are picked by offset in PLU order among active items with a row and a column of 0 or
    // more. Offset 0 gives the first code and offset `items - 1` the last, so for 100,000 items
    // the range runs from the 1st to the 100,000th such code.
    const QString itemsAtLevel = QStringLiteral(
        "SELECT s.M_PLUCODE FROM MAS_STOCK s WHERE s.M_ACTIVE = 'T' AND s.M_CS_ROW >= 0 AND "
        "s.M_CS_COL >= 0 ORDER BY s.M_PLUCODE LIMIT 1 OFFSET ?");
    const SqlRow first = sql.firstRow(itemsAtLevel, {0});
    const SqlRow last = sql.firstRow(itemsAtLevel, {items - 1});
    const SqlRow total = sql.firstRow(QStringLiteral("SELECT COUNT(*) FROM MAS_STOCK"));
    // A store with fewer matching items than `items` finds no row at the last offset and stops
    // here.
    if (!level.found || !first.found || !last.found)
        return fail(QStringLiteral("The store has too few items: ") + messages.texts().join(' '));

    PromotionHeader promotion;
    promotion.type = QStringLiteral("MB");
    promotion.code = QStringLiteral("BENCH");
    promotion.level = level.value(0).toString();
    promotion.description = QStringLiteral("Bench");
    promotion.otherDescription = QStringLiteral("Bench");
    // Each period column whose name contains ACTIVE gets "F", and every other one gets the same
    // fixed date.
    for (const QString &column : PromotionHeader::periodColumns())
        promotion.periods.append(
            {column, column.contains(QStringLiteral("ACTIVE"))
                         ? QVariant(QStringLiteral("F"))
                         : QVariant(QDateTime(QDate(2026, 1, 1), QTime(0, 0)))});
    PromotionRange range;
    range.pluCode = PromotionRange::Bounds{first.value(0).toString(), last.value(0).toString()};
    // `nothing` is only ever run with the second argument true, the same call the loop times as
    // "Clear All".
    PromotionRange nothing;
    nothing.pluCode = PromotionRange::Bounds{QStringLiteral("~"), QStringLiteral("~")};

    PromotionRangeInsert insert(connection.database(), messages, promotion);
    CountingProgress progress;
    // Whatever an earlier run left goes first.
    insert.run(nothing, true, 0, progress);

    std::printf("store: %lld items, level %s, PLU %s .. %s\n", total.value(0).toLongLong(),
                qPrintable(promotion.level), qPrintable(range.pluCode->from),
                qPrintable(range.pluCode->to));
    QList<double> insertMs, clearMs;
    int inserted = 0;
    int steps = 0;
    // Each run clears what its insert added, so every insert starts from the same empty promotion.
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        const auto outcome = insert.run(range, false, 0, progress);
        insertMs.append(timer.nsecsElapsed() / 1e6);
        // Only the last run's count and steps reach the printout.
        inserted = outcome.inserted;
        steps = progress.steps;
        // Any message counts as a failure, even when the run reports itself completed.
        if (!outcome.completed || !messages.texts().isEmpty())
            return fail(QStringLiteral("range insert: ") + messages.texts().join(' '));
        // Restarting the timer keeps the checks above out of the clear time.
        timer.restart();
        if (!insert.run(nothing, true, 0, progress).completed)
            return fail(QStringLiteral("clear all: ") + messages.texts().join(' '));
        clearMs.append(timer.nsecsElapsed() / 1e6);
    }
    const double insertTime = BenchTiming::median(insertMs);
    const double clearTime = BenchTiming::median(clearMs);
    // Items per second is `inserted / ms * 1000`: for example, 100,000 items in 2,000 ms print
    // 50,000 items/s.
    std::printf("range insert  %7d items %9.0f ms %9.0f items/s (%d progress steps)\n", inserted,
                insertTime, inserted / insertTime * 1000.0, steps);
    std::printf("clear all     %7d items %9.0f ms %9.0f items/s\n", inserted, clearTime,
                inserted / clearTime * 1000.0);
    // ru_maxrss is the peak of the whole process, setup included.
    std::printf("peak memory %ld kB\n", BenchTiming::maxRssKb());
    return 0;
}
