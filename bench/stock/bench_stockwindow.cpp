// Measures the stock window's data paths as the window drives them (the stock module's tables, a
// grid model over its items, the trimming search, the fast search, the edit page's detail rows)
// against the floor: the same statements run by the sqlite3 shell, or by psql for a store on a
// PostgreSQL server. Each figure is the median wall time with the CPU time beside it: ours is the
// program's (every thread) plus, on PostgreSQL, its server session's; the floor's is the shell's
// own report (sqlite3) or psql's server session's (read from /proc, so the server must run on
// this machine; parallel workers are not counted on either side). The probes (a description, an
// item, an additional barcode) are taken at fixed fractions of the store's own size. Usage:
//   bench_stockwindow --home DIR [--psql CONNINFO]
// on a store made by `quorvel-office-cli init --home DIR [--server CONNINFO] --demo --items
// 1000000`; CONNINFO names the same database for psql.
#include "columns/MAS_STOCK.h"
#include "core/ScriptedMessages.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/master/TrimmingSearch.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "stock/HeadlessStockWindow.h"
#include "stock/TdmStock.h"
#include "stock/browse/StockBrowseFilter.h"
#include "stock/browse/StockFastSearch.h"

#include "BenchTiming.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sys/resource.h>

namespace {

using BenchTiming::kRuns;
using BenchTiming::maxRssKb;
constexpr int kShownRows = 40;

struct Timing {
    double wallMs = 0;
    double cpuMs = 0;
};

Timing median(QList<Timing> runs) {
    QList<double> wall;
    QList<double> cpu;
    for (const Timing &run : runs) {
        wall.append(run.wallMs);
        cpu.append(run.cpuMs);
    }
    return {BenchTiming::median(wall), BenchTiming::median(cpu)};
}

// CPU time of a process (all its threads), in ms; -1 when it cannot be read.
double processCpuMs(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/schedstat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return QString::fromLatin1(file.readAll()).section(u' ', 0, 0).toDouble() / 1e6;
}

// The server session of our connection on PostgreSQL (0 on SQLite).
qint64 g_backend = 0;

double ourCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    const double own = now.tv_sec * 1e3 + now.tv_nsec / 1e6;
    return g_backend > 0 ? own + qMax(0.0, processCpuMs(g_backend)) : own;
}

// The median wall and CPU time of the work; before runs untimed ahead of each run.
Timing measure(const std::function<void()> &work, const std::function<void()> &before = {}) {
    QList<Timing> runs;
    for (int run = 0; run < kRuns; ++run) {
        if (before)
            before();
        const double cpu = ourCpuMs();
        QElapsedTimer timer;
        timer.start();
        work();
        runs.append({timer.nsecsElapsed() / 1e6, ourCpuMs() - cpu});
    }
    return median(runs);
}

// Lets the grid's count arrive from its background connection.
void waitForCount(TableModel &model) {
    while (!model.isCounted())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// A statement with its values written in, for the shell (the values are the bench's own). The
// limit and offset stay parameters, as the table layer binds them: the planner chooses
// differently for a known "LIMIT 1".
SqlDialect g_dialect = SqlDialect::Sqlite;

QString literal(const BoundSql &statement) {
    QString parameters;
    QString text;
    int next = 0;
    for (const QChar c : statement.text) {
        if (c != u'?') {
            text += c;
            continue;
        }
        const QVariant value = statement.values.value(next++);
        if (g_dialect == SqlDialect::Sqlite &&
            (text.endsWith(QLatin1String("LIMIT ")) || text.endsWith(QLatin1String("OFFSET ")))) {
            static int parameter = 0;
            const QString name = QStringLiteral(":p%1").arg(++parameter);
            parameters += QStringLiteral(".param set %1 %2\n").arg(name, value.toString());
            text += name;
        } else if (value.isNull()) {
            text += QStringLiteral("NULL");
        } else if (value.typeId() == QMetaType::QString) {
            text += u'\'' + value.toString().replace(u'\'', QStringLiteral("''")) + u'\'';
        } else {
            text += value.toString();
        }
    }
    return parameters + text + u';';
}

// The shell's own timer over the statements (its start-up is not counted): sqlite3 with the
// other databases attached as the program attaches them, or psql with the program's search path.
class Shell {
    static inline const QString kSessionCpu =
        QStringLiteral("\\! cat /proc/$QUORVEL_BACKEND/schedstat\n");

public:
    Shell(const QString &home, const QString &conninfo) : m_home(home), m_conninfo(conninfo) {}

    Timing ms(const QStringList &statements) const {
        const bool postgres = !m_conninfo.isEmpty();
        QString script;
        if (postgres) {
            // The session's CPU time before and after, from the server's /proc.
            script = QStringLiteral("SET search_path TO quorapp, quorsys, quorstk, quorhis, "
                                    "quortmp;\nSELECT pg_backend_pid() AS pid \\gset\n"
                                    "\\setenv QUORVEL_BACKEND :pid\n\\timing on\n");
            script += kSessionCpu;
        } else {
            script = QStringLiteral("PRAGMA case_sensitive_like = ON;\n");
            for (const char *alias : {"QuorSys", "QuorStk", "QuorHis", "QuorTmp"})
                script += QStringLiteral("ATTACH '%1/Data/%2.db' AS %2;\n").arg(m_home, alias);
            script += QStringLiteral(".timer on\n");
        }
        script += statements.join(u'\n') + u'\n';
        if (postgres)
            script += kSessionCpu;
        static const QRegularExpression sqliteTime(
            QStringLiteral("Run Time: real ([0-9.]+) user ([0-9.]+) sys ([0-9.]+)"));
        static const QRegularExpression psqlTime(QStringLiteral("Time: ([0-9.]+) ms"));
        static const QRegularExpression sessionCpu(QStringLiteral("^([0-9]+) [0-9]+ [0-9]+$"),
                                                   QRegularExpression::MultilineOption);
        QList<Timing> runs;
        for (int run = 0; run < kRuns; ++run) {
            QProcess shell;
            if (postgres)
                shell.start(QStringLiteral("psql"), {QStringLiteral("-qX"), m_conninfo});
            else
                shell.start(QStringLiteral("sqlite3"),
                            {m_home + QStringLiteral("/Data/QuorApp.db")});
            shell.write(script.toUtf8());
            shell.closeWriteChannel();
            shell.waitForFinished(-1);
            const QString output = QString::fromUtf8(shell.readAllStandardOutput());
            Timing total;
            auto matches = (postgres ? psqlTime : sqliteTime).globalMatch(output);
            while (matches.hasNext()) {
                const QRegularExpressionMatch match = matches.next();
                if (postgres) {
                    total.wallMs += match.captured(1).toDouble();
                } else {
                    total.wallMs += match.captured(1).toDouble() * 1000.0;
                    total.cpuMs +=
                        (match.captured(2).toDouble() + match.captured(3).toDouble()) * 1000.0;
                }
            }
            if (postgres) {
                QList<double> cpu;
                auto samples = sessionCpu.globalMatch(output);
                while (samples.hasNext())
                    cpu.append(samples.next().captured(1).toDouble() / 1e6);
                total.cpuMs = cpu.size() == 2 ? cpu.at(1) - cpu.at(0) : -1;
            }
            runs.append(total);
        }
        return median(runs);
    }

private:
    QString m_home;
    QString m_conninfo;
};

void record(const QString &step, const Timing &ours, const Timing &shell) {
    std::printf("%-46s %9.2f %9.2f %9.2f %9.2f %6.1fx %6.1fx\n", qPrintable(step), ours.wallMs,
                ours.cpuMs, shell.wallMs, shell.cpuMs,
                shell.wallMs > 0 ? ours.wallMs / shell.wallMs : 0.0,
                shell.cpuMs > 0 ? ours.cpuMs / shell.cpuMs : 0.0);
    std::fflush(stdout);
}

// What a grid shows: the rows on screen.
void showTop(const TableModel &model) {
    for (int row = 0; row < kShownRows && row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            model.data(model.index(row, column));
}

// The columns the browse grid shows by default.
QList<TableModel::Column> gridColumns() {
    QList<TableModel::Column> columns;
    for (const QString &field :
         {MAS_STOCK::M_PLUCODE, MAS_STOCK::M_DESC, MAS_STOCK::M_ODESC, MAS_STOCK::M_COLOR,
          MAS_STOCK::M_SIZE, MAS_STOCK::M_TYPE, MAS_STOCK::M_BARCODE, MAS_STOCK::M_ALU})
        columns.append({field, field, {}});
    return columns;
}

// The trimming search's query columns, in the window's order.
QList<LookupColumn> searchColumns() {
    QList<LookupColumn> columns;
    for (const QString &field :
         {MAS_STOCK::M_PLUCODE, MAS_STOCK::M_DESC, MAS_STOCK::M_ODESC, MAS_STOCK::M_SHORTDESC,
          MAS_STOCK::M_COLOR, MAS_STOCK::M_SIZE, MAS_STOCK::M_BARCODE, MAS_STOCK::M_ALU,
          MAS_STOCK::M_PLULINKID, MAS_STOCK::M_BRAND, MAS_STOCK::M_CATEGORY, MAS_STOCK::M_GROUP,
          MAS_STOCK::M_DEPARTMENT, MAS_STOCK::M_TYPE})
        columns.append({field, field});
    return columns;
}

// The statements a detail table reads when its master moves: its first row.
QStringList detailReads(const QList<Table *> &details) {
    QStringList statements;
    for (const Table *detail : details)
        statements << literal(detail->query().selectFirst(1));
    return statements;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("home"), QStringLiteral("program folder of the store"),
                      QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("psql"),
                      QStringLiteral("libpq connection string of a store on PostgreSQL"),
                      QStringLiteral("CONNINFO")});
    parser.addOption({QStringLiteral("skip-paging"),
                      QStringLiteral("leave out paging through the whole table")});
    parser.process(app);
    const QString home = parser.value(QStringLiteral("home"));
    const DatabaseSettings databases = DatabaseSettings::installed(home);
    const Shell shell(home, parser.value(QStringLiteral("psql")));
    ScriptedMessages messages;
    StockSettings settings;
    StockUser user;
    user.code = QStringLiteral("ADMIN");
    user.hasRight = [](const QString &) { return true; };
    HeadlessStockWindow window(StockWindowState::kStockWindow);
    const QList<TableModel::Column> columns = gridColumns();
    const long rssAtStart = maxRssKb();

    std::printf("%-46s %19s %19s %15s\n", "", "ours (ms)", "floor (ms)", "ours / floor");
    std::printf("%-46s %9s %9s %9s %9s %7s %7s\n", "step", "wall", "CPU", "wall", "CPU", "wall",
                "CPU");

    // Opening the window: the module and its tables, the grid over the items, the first rows.
    std::unique_ptr<TdmStock> module;
    std::unique_ptr<TableModel> model;
    const Timing open = measure(
        [&] {
            module = std::make_unique<TdmStock>(databases, settings, user, window, messages);
            window.setItems(module->items());
            module->open();
            model = std::make_unique<TableModel>(&module->items(), columns);
            showTop(*model);
        },
        [&] {
            model.reset();
            module.reset();
        });
    if (!module->items().isOpen() || module->items().isEmpty()) {
        std::fprintf(stderr, "The store has no items: %s\n", qPrintable(module->errorText()));
        return 1;
    }
    Table &items = module->items();
    TdmStock &stock = *module;
    g_dialect = stock.connection().dialect();
    const QList<Table *> editDetails{&stock.prices(), &stock.supplierLinks(),
                                     &stock.reorderLevels(), &stock.stockBalances()};
    if (g_dialect == SqlDialect::Postgres)
        g_backend = SqlRunner(items.database())
                        .firstRow(QStringLiteral("SELECT pg_backend_pid()"))
                        .value(0)
                        .toLongLong();
    // The grid's first rows: the count comes after them, from its own connection.
    const QStringList firstRows{
        literal(items.query().selectFirst(1)),
        literal(items.query().withoutBlobs().selectFirst(TableModel::kPageSize))};
    record("open to first rows shown", open, shell.ms(firstRows + detailReads(editDetails)));
    const Timing openCounted = measure([&] { waitForCount(*model); },
                                       [&] {
                                           model->reload();
                                           showTop(*model);
                                       });
    record("  then the count arrives (from the first rows)", openCounted,
           shell.ms({literal(items.query().count())}));

    // The probes: a brand, a description, an item and an additional barcode at fixed fractions
    // of the store's own size, in the order of PLU codes.
    SqlRunner sql(items.database(), messages);
    const qint64 itemCount =
        sql.firstRow(QStringLiteral("SELECT COUNT(*) FROM MAS_STOCK")).value(0).toLongLong();
    const auto itemAt = [&](const QString &columns, double fraction) {
        return sql.firstRow(QStringLiteral("SELECT %1 FROM MAS_STOCK ORDER BY M_PLUCODE "
                                           "LIMIT 1 OFFSET ?")
                                .arg(columns),
                            {qint64(itemCount * fraction)});
    };
    std::printf("probes at fractions of the store's %lld items\n", itemCount);
    const QString brand = itemAt(QStringLiteral("M_BRAND"), 0.5).value(0).toString();
    StockFilterBar bar;
    bar.linkage[0] = {true, brand};
    bar.type = {true, QStringLiteral("NM - Normal Item")};
    const BoundSql filter = StockBrowseFilter::condition(bar, {});
    const Timing filtered = measure(
        [&] {
            items.setFilter(filter);
            showTop(*model);
        },
        [&] { items.setFilter({}); });
    {
        TableQuery query = items.query().withoutBlobs();
        record(QStringLiteral("filter brand %1 + type NM, first rows").arg(brand), filtered,
               shell.ms({literal(items.query().selectFirst(1)),
                         literal(query.selectFirst(TableModel::kPageSize))}));
        const Timing counted = measure(
            [&] {
                items.setFilter(filter);
                showTop(*model);
                waitForCount(*model);
            },
            [&] { items.setFilter({}); });
        record(QStringLiteral("  then the count arrives (%1 rows)").arg(model->rowCount()), counted,
               shell.ms({literal(items.query().count()), literal(items.query().selectFirst(1)),
                         literal(query.selectFirst(TableModel::kPageSize))}));
    }
    items.setFilter({});

    const QStringList pluOrder = items.order();
    const Timing sorted = measure(
        [&] {
            items.setOrder({MAS_STOCK::M_DESC});
            showTop(*model);
        },
        [&] {
            items.setOrder(pluOrder);
            items.first();
        });
    record("sort by description, first rows", sorted,
           shell.ms({literal(items.query().selectFirst(1)),
                     literal(items.query().withoutBlobs().selectFirst(TableModel::kPageSize))}));
    items.setOrder(pluOrder);
    items.first();
    model->reload();

    // Ctrl+End: the table goes to its last item, the grid follows and shows the rows above it.
    const Timing last = measure(
        [&] {
            items.last();
            const int row = model->placeOnCurrent();
            for (int shown = qMax(0, row - kShownRows); shown <= row; ++shown)
                model->data(model->index(shown, 0));
        },
        [&] {
            items.first();
            model->reload(); // the grid shows the top and has read nothing else
            showTop(*model);
            waitForCount(*model);
        });
    record("jump to the last row", last,
           shell.ms({literal(items.query().selectLast(1)),
                     literal(items.query().withoutBlobs().selectAt(0, TableModel::kPageSize)),
                     literal(items.query().withoutBlobs().selectLast(TableModel::kPageSize))}));
    items.first();

    // The trimming search over the window's query columns, a keystroke at a time: begin match on
    // one description, partial match on the second word of two.
    const QString description = itemAt(QStringLiteral("M_DESC"), 2.0 / 3).value(0).toString();
    const QString earlierDescription =
        itemAt(QStringLiteral("M_DESC"), 1.0 / 3).value(0).toString();
    TrimmingSearch search(items.database(), g_dialect, QStringLiteral("MAS_STOCK"),
                          searchColumns());
    QList<TableModel::Column> listColumns;
    for (const LookupColumn &column : searchColumns())
        listColumns.append({column.field, column.title, {}});
    TableModel searchModel(&search.table(), listColumns, nullptr, TableModel::Rows::Uncounted);
    // ... and on the barcode column, from the middle of an item's barcode.
    const SqlRow target =
        itemAt(QStringLiteral("M_PLUCODE, M_BARCODE, M_ALU, M_PLULINKID"), 3.0 / 4);
    const auto secondWord = [](const QString &text) { return text.mid(text.indexOf(u' ') + 1); };
    for (const auto &[match, name, column, probe] :
         {std::tuple{TrimmingSearch::Match::Begin, "begin", MAS_STOCK::M_DESC, description},
          std::tuple{TrimmingSearch::Match::Partial, "partial", MAS_STOCK::M_DESC,
                     secondWord(description)},
          std::tuple{TrimmingSearch::Match::Partial, "partial", MAS_STOCK::M_DESC,
                     secondWord(earlierDescription)},
          std::tuple{TrimmingSearch::Match::Partial, "partial barcode", MAS_STOCK::M_BARCODE,
                     target.value(1).toString().mid(5)}}) {
        search.setColumn(column);
        search.setMatch(match);
        for (int typed = 1; typed <= 4; ++typed) {
            const QString text = probe.left(typed);
            const Timing keystroke = measure(
                [&] {
                    search.setText(text);
                    showTop(searchModel);
                },
                [&] { search.setText({}); });
            TableQuery query = search.table().query();
            record(QStringLiteral("trimming search, %1 \"%2\" (%3 rows shown)")
                       .arg(QLatin1String(name), text)
                       .arg(searchModel.rowCount()),
                   keystroke,
                   shell.ms({literal(query.selectFirst(1)),
                             literal(query.withoutBlobs().selectFirst(TableModel::kPageSize))}));
            if (match == TrimmingSearch::Match::Partial && typed >= 3) {
                TableQuery scan = query;
                scan.setFilter(TrimmingSearch::condition(column, text, match));
                record(QStringLiteral("  beside the shell's LIKE scan"), keystroke,
                       shell.ms({literal(scan.selectFirst(1)),
                                 literal(scan.withoutBlobs().selectFirst(TableModel::kPageSize))}));
            }
        }
    }

    // The fast search by each code of an item far into the table; the grid follows.
    // The additional barcode of an item at three fifths (or the first one after it).
    const SqlRow extra = sql.firstRow(
        QStringLiteral("SELECT B.M_BARCODE, B.M_PLULINKID FROM MAS_STOCK_BARCODE B WHERE "
                       "B.M_PLULINKID >= ? ORDER BY B.M_PLULINKID LIMIT 1"),
        {itemAt(QStringLiteral("M_PLULINKID"), 3.0 / 5).value(0)});
    waitForCount(*model);
    StockFastSearch fastSearch(items, sql, messages);
    struct Search {
        StockFastSearch::By by;
        const char *name;
        QString code;
        QString field;
    };
    const QList<Search> searches{
        {StockFastSearch::By::PluCode, "PLU", target.value(0).toString(), MAS_STOCK::M_PLUCODE},
        {StockFastSearch::By::Barcode, "barcode", target.value(1).toString(), MAS_STOCK::M_BARCODE},
        {StockFastSearch::By::Alu, "ALU", target.value(2).toString(), MAS_STOCK::M_ALU},
        {StockFastSearch::By::MultipleBarcode, "additional barcode", extra.value(0).toString(),
         MAS_STOCK::M_PLULINKID}};
    for (const Search &each : searches) {
        if (each.code.isEmpty()) {
            std::printf("fast search by %s: the store has no such code\n", each.name);
            continue;
        }
        bool found = false;
        // The found item shows on the edit page; the hidden grid places it when the browse page
        // shows again, measured on its own below from a grid that shows the first rows.
        const auto findAgain = [&] {
            items.first();
            model->reload();
            showTop(*model);
            waitForCount(*model);
            fastSearch.find(each.by, each.code);
        };
        const auto placeOnFound = [&] {
            const int row = model->placeOnCurrent();
            for (int shown = qMax(0, row - kShownRows / 2); shown < row + kShownRows / 2; ++shown)
                for (int column = 0; column < model->columnCount(); ++column)
                    model->data(model->index(shown, column));
        };
        const Timing ms =
            measure([&] { found = fastSearch.find(each.by, each.code); }, [&] { items.first(); });
        const Timing placing = measure(placeOnFound, findAgain);
        const Timing positioned = measure([&] { waitForCount(*model); },
                                          [&] {
                                              findAgain();
                                              placeOnFound();
                                          });
        QStringList statements;
        const QString value =
            each.by == StockFastSearch::By::MultipleBarcode ? extra.value(1).toString() : each.code;
        if (each.by == StockFastSearch::By::MultipleBarcode)
            statements << literal({QStringLiteral("SELECT M_PLULINKID FROM MAS_STOCK_BARCODE "
                                                  "WHERE M_BARCODE = ?"),
                                   {each.code}});
        statements << literal(
            items.query().selectWhere(items.query().equals({each.field}, {value}), 1));
        record(QStringLiteral("fast search by %1%2").arg(each.name, found ? "" : " (not found)"),
               ms, shell.ms(statements + detailReads(editDetails)));
        const TableQuery shown = items.query().withoutBlobs();
        record(QStringLiteral("  then the grid is placed on it"), placing,
               shell.ms({literal(shown.selectBefore(items.key(), TableModel::kPageSize / 2)),
                         literal(shown.selectAfter(items.key(), TableModel::kPageSize / 2))}));
        record(QStringLiteral("  then its place arrives (row %1 of %2)")
                   .arg(model->currentRow())
                   .arg(model->rowCount()),
               positioned, shell.ms({literal(items.query().countBeforeAndAll(items.key()))}));
    }

    // The edit page of one item: the item, its price, supplier and re-order rows in their grids.
    const QList<TableModel::Column> codeColumn{{MAS_STOCK::M_PLULINKID, QString(), {}}};
    TableModel priceModel(&stock.prices(), codeColumn);
    TableModel supplierModel(&stock.supplierLinks(), codeColumn);
    TableModel reorderModel(&stock.reorderLevels(), codeColumn);
    const QString linkId = target.value(3).toString();
    const Timing editPage = measure(
        [&] {
            items.locate({MAS_STOCK::M_PLULINKID}, {linkId});
            for (const TableModel *detail : {&priceModel, &supplierModel, &reorderModel})
                showTop(*detail);
        },
        [&] { items.first(); });
    QStringList editStatements{literal(
        items.query().selectWhere(items.query().equals({MAS_STOCK::M_PLULINKID}, {linkId}), 1))};
    for (Table *detail : {&stock.prices(), &stock.supplierLinks(), &stock.reorderLevels()})
        editStatements << literal(detail->query().count())
                       << literal(
                              detail->query().withoutBlobs().selectFirst(TableModel::kPageSize));
    record(QStringLiteral("edit page of one item (%1 price, %2 supplier, %3 re-order rows)")
               .arg(priceModel.rowCount())
               .arg(supplierModel.rowCount())
               .arg(reorderModel.rowCount()),
           editPage, shell.ms(editStatements + detailReads(editDetails)));

    const long rssBeforePaging = maxRssKb();
    if (!parser.isSet(QStringLiteral("skip-paging"))) {
        QElapsedTimer timer;
        timer.start();
        model->reload();
        for (int row = 0; row < model->rowCount(); row += TableModel::kPageSize)
            model->data(model->index(row, 0));
        std::printf("\npaged through %d rows in %.1f s; peak memory grew by %ld KiB while paging "
                    "(%ld KiB since the start)\n",
                    model->rowCount(), timer.elapsed() / 1000.0, maxRssKb() - rssBeforePaging,
                    maxRssKb() - rssAtStart);
    }
    return 0;
}
