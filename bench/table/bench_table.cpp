// Measures the table layer on a big catalogue against the floor: the same statement run by
// the sqlite3 shell. Usage: bench_table --home DIR (a store made by
// `quorvel-office-cli init --demo --items 1000000`).
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "data/table/Transaction.h"

#include "BenchTiming.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

using BenchTiming::kRuns;
using BenchTiming::maxRssKb;
using BenchTiming::medianMs;

// The sqlite3 shell's own timer for one statement (its start-up is not counted).
double shellMs(const QString &databaseFile, const QString &sql) {
    QList<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QProcess shell;
        // Each run starts its own sqlite3 process on the database file, and its time is kept apart
        // so the median over kRuns runs is returned.
        shell.start(QStringLiteral("sqlite3"), {databaseFile});
        // The statements go in on stdin after ".timer on". Closing the write channel ends the
        // input, so the shell exits after the last statement, and waitForFinished(-1) waits with
        // no time limit.
        shell.write(".timer on\n" + sql.toUtf8() + "\n");
        shell.closeWriteChannel();
        shell.waitForFinished(-1);
        static const QRegularExpression real(QStringLiteral("Run Time: real ([0-9.]+)"));
        double total = 0;
        // The shell prints one "Run Time: real" line per statement, and all of them are summed. A
        // COUNT taking 0.012 s and a SELECT taking 0.034 s give 46 ms.
        auto matches = real.globalMatch(QString::fromUtf8(shell.readAllStandardOutput()));
        while (matches.hasNext())
            total += matches.next().captured(1).toDouble() * 1000.0;
        times.append(total);
    }
    return BenchTiming::median(times);
}

void report(const char *what, double ours, double floor) {
    // A floor of 0 prints dashes instead of a ratio. That happens when the step passes 0 or the
    // shell printed no timer lines.
    if (floor > 0)
        std::printf("%-44s %9.2f ms %9.2f ms %7.1fx\n", what, ours, floor, ours / floor);
    else
        std::printf("%-44s %9.2f ms %12s %8s\n", what, ours, "-", "-");
}

// Reads what a grid shows on opening: the count and the first 40 rows.
void showTop(TableModel &model) {
    // Stopping at rowCount means a table of fewer than 40 rows reads only the rows it has. Reading
    // column 0 of each row stands for what a grid draws.
    for (int row = 0; row < 40 && row < model.rowCount(); ++row)
        model.data(model.index(row, 0));
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("home"), QStringLiteral("program folder of the store"),
                      QStringLiteral("DIR")});
    parser.process(app);
    const QString home = parser.value(QStringLiteral("home"));
    // The sqlite3 floor reads this file directly, beside the connection the table layer uses.
    const QString appFile = home + QStringLiteral("/Data/QuorApp.db");

    DatabaseConnection connection(QStringLiteral("CoBenchDB"), DatabaseAlias::QuorApp,
                                  DatabaseSettings::installed(home));
    // With no open store there is nothing to measure, so the bench exits with code 1 and the
    // connection's error text.
    if (!connection.isOpen()) {
        std::fprintf(stderr, "%s\n", qPrintable(connection.errorText()));
        return 1;
    }
    const QList<TableModel::Column> columns = {{"M_PLUCODE", "PLU Code", {}},
                                               {"M_DESC", "Description", {}},
                                               {"M_UNITCOST", "Cost", "0.00"}};
    // The peak resident size is taken before any reading, so the last line reports only the
    // growth.
    const long rssBefore = maxRssKb();
    std::printf("%-44s %12s %12s %8s\n", "operation", "table layer", "sqlite3", "ratio");

    // Each timed run builds, orders, opens and reads a new table and model, so the figure includes
    // opening as well as the first rows.
    const double open = medianMs([&] {
        Table table(connection, QStringLiteral("MAS_STOCK"));
        table.setOrder({QStringLiteral("M_PLUCODE")});
        table.open();
        TableModel model(&table, columns);
        showTop(model);
    });
    report("open grid ordered by PLU, first rows", open,
           shellMs(appFile, "SELECT COUNT(*) FROM MAS_STOCK; SELECT * FROM MAS_STOCK ORDER BY "
                            "M_PLUCODE, M_LINKCODE LIMIT 100;"));

    // This table and model stay open for the jump, scroll and sort steps, each of which works on
    // them.
    Table table(connection, QStringLiteral("MAS_STOCK"));
    table.setOrder({QStringLiteral("M_PLUCODE")});
    table.open();
    TableModel model(&table, columns);
    showTop(model);
    // Each run reloads, reads the last row and moves the table to it. The floor gets the same rows
    // by reading the last 100 in descending order.
    const double last = medianMs([&] {
        model.reload();
        model.data(model.index(model.rowCount() - 1, 0));
        model.moveTableTo(model.rowCount() - 1);
    });
    report("jump to the last row", last,
           shellMs(appFile, "SELECT COUNT(*) FROM MAS_STOCK; SELECT * FROM MAS_STOCK ORDER BY "
                            "M_PLUCODE DESC, M_LINKCODE DESC LIMIT 100;"));

    // After a fresh reload, 80 rows are read: 1,000, 1,025 and so on up to 2,975. Passing a floor
    // of 0 prints dashes.
    const double scroll = medianMs([&] {
        model.reload();
        for (int row = 1000; row < 3000; row += 25)
            model.data(model.index(row, 1));
    });
    report("count, then scroll rows 1,000 to 3,000", scroll, 0);

    // Each run sorts twice, so the median is halved to give one sort with its first rows.
    const double sort = medianMs([&] {
                            table.setOrder({QStringLiteral("M_DESC")});
                            showTop(model);
                            table.setOrder({QStringLiteral("M_PLUCODE")});
                            showTop(model);
                        }) /
                        2;
    report("sort by description (and back), first rows", sort,
           shellMs(appFile, "SELECT COUNT(*) FROM MAS_STOCK; SELECT * FROM MAS_STOCK ORDER BY "
                            "M_DESC, M_PLULINKID LIMIT 100;"));

    // A table of its own, ordered by description, keeps the search's filter off the main model.
    Table search(connection, QStringLiteral("MAS_STOCK"));
    search.setOrder({QStringLiteral("M_DESC")});
    search.open();
    TableModel searchModel(&search, columns);
    const QStringList keystrokes = {"S", "Su", "Sun", "Sunf", "Sunfi"};
    // Each keystroke sets a begin-match filter and reads the first rows. The median of the five is
    // divided by 5, giving one keystroke.
    const double trim = medianMs([&] {
                            for (const QString &typed : keystrokes) {
                                // The typed text is bound as a parameter with % added, so "Sun"
                                // becomes "Sun%".
                                search.setFilter({QStringLiteral("M_DESC LIKE ? ESCAPE '\\'"),
                                                  {typed + QLatin1Char('%')}});
                                showTop(searchModel);
                            }
                        }) /
                        keystrokes.size();
    report("begin-match search, per keystroke", trim,
           shellMs(appFile, "PRAGMA case_sensitive_like = ON; SELECT COUNT(*) FROM MAS_STOCK "
                            "WHERE M_DESC LIKE 'Sun%'; SELECT * FROM MAS_STOCK WHERE M_DESC "
                            "LIKE 'Sun%' ORDER BY M_DESC, M_PLULINKID LIMIT 100;"));

    // 1,000 item saves through the table layer, whose UPDATE also requires the changed columns
    // to hold what was read, against the same saves written by key only (and read back, as a
    // post reads its row back).
    constexpr int kPosts = 1000;
    Table items(connection, QStringLiteral("MAS_STOCK"));
    items.setOrder({QStringLiteral("M_PLULINKID")});
    items.open();
    QStringList linkIds;
    // The first kPosts link ids are collected in link-id order, stopping early if the table holds
    // fewer rows.
    for (bool more = items.first(); more && linkIds.size() < kPosts; more = items.next())
        linkIds.append(items.text(QStringLiteral("M_PLULINKID")));
    // round rises with every run, so each post writes values unlike those already stored. With
    // round 3 and n 500, the cost is 4.5.
    int round = 0;
    const double posts = medianMs([&] {
        ++round;
        items.first();
        // items.next() walks the rows in the same order linkIds was filled, so row n matches
        // linkIds.at(n).
        for (int n = 0; n < linkIds.size(); ++n, items.next()) {
            items.edit();
            items.setValue(QStringLiteral("M_SHORTDESC"), QStringLiteral("Post %1").arg(round));
            items.setValue(QStringLiteral("M_UNITCOST"), 1.0 + round + n / 1000.0);
            // A failed post is reported and the loop goes on, so the time still covers every row.
            if (!items.post())
                std::fprintf(stderr, "%s\n", qPrintable(items.lastErrorText()));
        }
    });
    SqlRunner sql(connection.database());
    // This step shares the round counter with the posts, so its writes also differ from what the
    // posts left behind.
    const double byKey = medianMs([&] {
        ++round;
        for (int n = 0; n < linkIds.size(); ++n) {
            // One transaction per row matches the table layer's one post per row.
            Transaction transaction(connection.database());
            sql.run(
                QStringLiteral("UPDATE MAS_STOCK SET M_SHORTDESC = ?, M_UNITCOST = ? WHERE "
                               "M_PLULINKID = ?"),
                {QStringLiteral("Post %1").arg(round), 1.0 + round + n / 1000.0, linkIds.at(n)});
            transaction.commit();
            sql.firstRow(QStringLiteral("SELECT * FROM MAS_STOCK WHERE M_PLULINKID = ?"),
                         {linkIds.at(n)});
        }
    });
    // The ratio is posts over byKey, so 300 ms against 150 ms prints 2.00x.
    std::printf("%-44s %9.2f ms %9.2f ms %7.2fx (written by key only)\n", "1,000 item posts", posts,
                byKey, posts / byKey);

    std::printf("\nrows: %d; peak memory grew by %ld KiB while reading\n", model.rowCount(),
                maxRssKb() - rssBefore);
    return 0;
}
