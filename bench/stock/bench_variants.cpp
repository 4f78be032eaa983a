// Measures the attribute-and-size work on a demo store: generating a 20 x 30 matrix (600
// children, each with a price row per price level of the store and a supplier row), updating
// all 600 children from their parent, building a 600-cell matrix view, and switching one POS tax
// column off over every item. Usage:
//   bench_variants --home DIR
// on a store made by `quorvel-office-cli init --home DIR [--server CONNINFO] --demo --items N`.
#include "columns/MAS_STOCK.h"
#include "core/Progress.h"
#include "core/ScriptedMessages.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "stock/HeadlessStockWindow.h"
#include "stock/TdmStock.h"
#include "stock/variants/ChildGeneration.h"
#include "stock/variants/ChildUpdate.h"
#include "stock/variants/MatrixView.h"
#include "stock/variants/ParentSnapshot.h"
#include "stock/variants/StockTaxableRules.h"

#include "BenchTiming.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <ctime>

namespace {

using BenchTiming::medianMs;

// The parent's code and the root of every link id. Children are found by the pattern
// "BENCHCS-BENCHCS-%", which the parent's own link id "BENCHCS-BENCHCS" does not match, because it
// has no dash after it.
const QString kParent = QStringLiteral("BENCHCS");

// The process's own processor time in milliseconds: with SQLite all of the work, and a figure the
// other programs sharing the machine do not inflate.
double cpuMs() {
    // Sums seconds and nanoseconds into milliseconds; for example 2 s and 500000 ns give 2000.5
    // ms. On PostgreSQL the server session's time is not included.
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The median wall time of the work and its mean processor time.
struct Timing {
    double wallMs = 0;
    double cpuMs = 0;
};

// The CPU time of each call is added to one running total. Only the wall time goes through
// medianMs.
Timing measure(const std::function<void()> &work, const std::function<void()> &before = {}) {
    double cpu = 0;
    Timing timing;
    timing.wallMs = medianMs(
        [&] {
            const double start = cpuMs();
            work();
            cpu += cpuMs() - start;
        },
        before);
    // Dividing by BenchTiming::kRuns gives a mean only while medianMs calls the timed lambda
    // exactly that many times.
    timing.cpuMs = cpu / BenchTiming::kRuns;
    return timing;
}

// Pads the step to 48 characters so the columns line up. It flushes each line so that progress
// shows while a long step runs.
void report(const QString &step, const Timing &timing) {
    std::printf("%-48s %9.1f ms wall %9.1f ms cpu\n", qPrintable(step), timing.wallMs,
                timing.cpuMs);
    std::fflush(stdout);
}

// 20 attributes by 30 sizes, labelled "Colour 1" to "Colour 20" and "Size 1" to "Size 30", give
// the 600 cells of the matrix.
MatrixLayout twentyByThirty() {
    MatrixLayout layout;
    for (int row = 1; row <= 20; ++row)
        layout.attributes.append(QStringLiteral("Colour %1").arg(row));
    for (int column = 1; column <= 30; ++column)
        layout.sizes.append(QStringLiteral("Size %1").arg(column));
    return layout;
}

// Returns whether the statement ran and prints the runner's error on failure. Callers chain it
// with &&, so the first failure stops the rest.
bool run(SqlRunner &sql, const QString &statement, const QVariantList &values = {}) {
    if (sql.run(statement, values))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(sql.lastErrorText()));
    return false;
}

bool removeChildren(SqlRunner &sql) {
    // Children's price, supplier and barcode rows share the "BENCHCS-BENCHCS-" prefix, so one LIKE
    // pattern reaches all of them.
    const QString children = kParent + QStringLiteral("-") + kParent + QStringLiteral("-%");
    // Child items are picked by M_REMARK equal to the parent's code, not by link id. If an earlier
    // DELETE fails, the later tables are left untouched.
    return run(sql, QStringLiteral("DELETE FROM MAS_STOCK WHERE M_REMARK = ?"), {kParent}) &&
           run(sql, QStringLiteral("DELETE FROM MAS_STOCK_PRICE WHERE M_PLULINKID LIKE ?"),
               {children}) &&
           run(sql, QStringLiteral("DELETE FROM MAS_STOCK_SUPP WHERE M_PLULINKID LIKE ?"),
               {children}) &&
           run(sql, QStringLiteral("DELETE FROM MAS_STOCK_BARCODE WHERE M_PLULINKID LIKE ?"),
               {children});
}

// Clears only rows keyed by the parent's own PLU code. removeChildren runs first in addParent and
// at exit.
bool removeParent(SqlRunner &sql) {
    return run(sql, QStringLiteral("DELETE FROM MAS_STOCK WHERE M_PLUCODE = ?"), {kParent}) &&
           run(sql, QStringLiteral("DELETE FROM MAS_STOCK_PRICE WHERE M_PLUCODE = ?"), {kParent}) &&
           run(sql, QStringLiteral("DELETE FROM MAS_STOCK_SUPP WHERE M_PLUCODE = ?"), {kParent});
}

// The parent with a price row on every level of the store and one supplier row.
bool addParent(SqlRunner &sql) {
    const QString linkId = kParent + u'-' + kParent;
    // Clears what an earlier run left, children first, so the inserts below do not meet existing
    // rows.
    if (!removeChildren(sql) || !removeParent(sql))
        return false;
    // One price row is written below for each price level code, so the parent has a price on every
    // level the store defines.
    const QStringList levels = sql.column(
        QStringLiteral("SELECT M_CODE FROM MAS_PRICELEVEL ORDER BY M_CODE"), {}, nullptr);
    // The lowest supplier code, or empty when the store has no supplier.
    const QString supplier =
        sql.firstRow(QStringLiteral("SELECT M_CODE FROM MAS_SUPPLIER ORDER BY M_CODE"))
            .value(0)
            .toString();
    std::printf("parent with %lld price levels\n", qsizetype(levels.size()));
    if (!sql.insert(QStringLiteral("MAS_STOCK"), {{"M_PLUCODE", kParent},
                                                  {"M_LINKCODE", kParent},
                                                  {"M_PLULINKID", linkId},
                                                  {"M_BARCODE", kParent},
                                                  {"M_ALU", kParent},
                                                  {"M_DESC", "Bench shirt"},
                                                  {"M_TYPE", "CS"},
                                                  {"M_CS", "BENCH"},
                                                  {"M_CS_ROW", -1},
                                                  {"M_CS_COL", -1},
                                                  {"M_UNITCOST", 12.5},
                                                  {"M_ACTIVE", "T"},
                                                  {"M_STATUS", "00000000000000000000"}}))
        return false;
    // A failed insert returns at once and leaves the parent partly written. The next run's
    // removals clear it.
    for (const QString &level : levels)
        if (!sql.insert(QStringLiteral("MAS_STOCK_PRICE"), {{"M_PLUCODE", kParent},
                                                            {"M_LINKCODE", kParent},
                                                            {"M_PLULINKID", linkId},
                                                            {"M_LEVEL", level},
                                                            {"M_PRICE", 29.9},
                                                            {"M_QTY", 1.0},
                                                            {"M_OFQTY", 1.0},
                                                            {"M_DISCPERC", 5.0},
                                                            {"M_MIX_MATCH", "N"}}))
            return false;
    // With no supplier the parent gets no supplier row, and this still counts as success.
    return supplier.isEmpty() ||
           sql.insert(QStringLiteral("MAS_STOCK_SUPP"), {{"M_PLUCODE", kParent},
                                                         {"M_LINKCODE", kParent},
                                                         {"M_PLULINKID", linkId},
                                                         {"M_SUPPLIER", supplier},
                                                         {"M_ORDERCOST", 11.0}});
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("home"), QStringLiteral("program folder of the store"),
                      QStringLiteral("DIR")});
    parser.process(app);
    const DatabaseSettings databases =
        DatabaseSettings::installed(parser.value(QStringLiteral("home")));
    ScriptedMessages messages;
    StockSettings settings;
    // The pricing settings are handed to ChildGeneration and their pictures to MatrixView::build,
    // so all timed steps use these pictures.
    settings.pricing.pictures.amount = NumberPicture::fromPicture(QStringLiteral("0.00"));
    settings.pricing.pictures.cost = NumberPicture::fromPicture(QStringLiteral("0.00"));
    settings.pricing.pictures.rate = NumberPicture::fromPicture(QStringLiteral("0.00"));
    settings.pricing.pictures.quantity = NumberPicture::fromPicture(QStringLiteral("0"));
    StockUser user;
    user.code = QStringLiteral("ADMIN");
    user.hasRight = [](const QString &) { return true; };
    HeadlessStockWindow window(QStringLiteral("Stock->Attribute & Size"));
    TdmStock module(databases, settings, user, window, messages);
    window.setItems(module.items());
    // On failure the bench exits before any row is written.
    if (!module.open()) {
        std::fprintf(stderr, "%s\n", qPrintable(module.errorText()));
        return 1;
    }
    // Runs on the module's own connection, so the rows written here are the ones the module reads.
    SqlRunner sql(module.connection().database());
    if (!addParent(sql))
        return 1;
    // Read by link id. When it is missing the bench exits with 1 and leaves the parent's rows for
    // the next run to remove.
    const std::optional<ParentSnapshot> parent =
        ParentSnapshot::read(sql, kParent + u'-' + kParent);
    if (!parent)
        return 1;
    const MatrixLayout layout = twentyByThirty();
    NullProgress progress;

    ChildGeneration generation(sql, settings.pricing, false);
    int created = 0;
    // The untimed step deletes the previous run's children, so each timed run creates all 600
    // again. created keeps the last run's count.
    const Timing generate =
        measure([&] { created = generation.generate(*parent, layout, progress).created; },
                [&] { removeChildren(sql); });
    report(QStringLiteral("generate 20 x 30 (%1 children)").arg(created), generate);

    // Every entry index from 0 to entries().size() - 1, so each entry is updated.
    QSet<int> everything;
    for (int entry = 0; entry < ChildUpdate::entries().size(); ++entry)
        everything.insert(entry);
    ChildUpdate update(module, sql);
    int updated = 0;
    // No untimed step is passed. Each run updates the children left by the last generation run.
    const Timing updateAll =
        measure([&] { updated = update.run(*parent, everything, progress).updated; });
    report(QStringLiteral("update all %1 children, every entry").arg(updated), updateAll);

    qsizetype cells = 0;
    // Reading the children is inside the timed work, so the figure covers both the read and the
    // build.
    const Timing view = measure([&] {
        const auto children = MatrixView::readChildren(sql, kParent);
        // The cell count is the number of rows the build returns times the layout's 30 columns.
        cells =
            MatrixView::build(2, layout, *children, settings.pricing.pictures, progress).size() *
            layout.columns();
    });
    report(QStringLiteral("matrix view of %1 cells").arg(cells), view);

    // Counted after the children were generated, so the figure includes them and the parent.
    const qint64 items =
        sql.firstRow(QStringLiteral("SELECT COUNT(*) FROM MAS_STOCK")).value(0).toLongLong();
    // Tax 2 switched off over every item, each run after it was switched on untimed.
    const Timing taxable = measure(
        [&] { StockTaxableRules::switchColumn(sql, 1, false, TaxSystem::FourTaxes, {}, progress); },
        [&] {
            // Column index 1 is Tax 2. Switching it on untimed first means each timed run has the
            // same work to undo.
            StockTaxableRules::switchColumn(sql, 1, true, TaxSystem::ThreeTaxes, {}, progress);
        });
    report(QStringLiteral("stock taxable, Tax 2 off over %1 items").arg(items), taxable);
    // The exit code is 0 only when both removals succeed. Children are removed before the parent.
    return removeChildren(sql) && removeParent(sql) ? 0 : 1;
}
