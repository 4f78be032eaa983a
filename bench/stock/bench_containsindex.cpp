// Measures what the stock table's "contains" trigram index costs and what it gives, on a store
// with it and again without it: 1,000 item saves by key (each its own transaction, its row read
// back), 100,000 items inserted in one transaction, the index's size, and two partial-match
// searches (first rows shown). Wall and CPU time; on PostgreSQL the CPU adds that of the
// connection's server process, read from /proc, so the server must run on this machine.
// Usage:
//   bench_containsindex --home DIR
// on a COPY of a store made by `quorvel-office-cli init --home DIR [--server CONNINFO] --demo
// --items 1000000`: it changes the saved items' short description and cost, adds and removes
// 100,000 items, drops the index and sets the store up again (which makes it anew).
#include "columns/MAS_STOCK.h"
#include "data/DatabaseConnection.h"
#include "data/SchemaBuilder.h"
#include "data/SchemaInstaller.h"
#include "data/SqlRunner.h"
#include "data/master/TrimmingSearch.h"
#include "data/table/TableModel.h"
#include "data/table/Transaction.h"

#include "BenchTiming.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <functional>

namespace {

using BenchTiming::cpuSeconds;
using BenchTiming::processCpuMs;

struct Cost {
    double wallMs = 0;
    double cpuMs = 0;
};

// Wall and CPU of the work: this process, with its server process on PostgreSQL.
class CostMeter {
public:
    explicit CostMeter(QSqlDatabase db) {
        const SqlRow pid = SqlRunner(db).firstRow(QStringLiteral("SELECT pg_backend_pid()"));
        if (pid.ok)
            m_serverPid = pid.value(0).toLongLong();
    }

    Cost measure(const std::function<void()> &work) const {
        const double server = m_serverPid ? processCpuMs(m_serverPid) : 0;
        const double cpu = cpuSeconds(RUSAGE_SELF);
        QElapsedTimer timer;
        timer.start();
        work();
        Cost cost{timer.nsecsElapsed() / 1e6, (cpuSeconds(RUSAGE_SELF) - cpu) * 1000.0};
        if (m_serverPid)
            cost.cpuMs += processCpuMs(m_serverPid) - server;
        return cost;
    }

    // The median wall and the median CPU of runs; before runs untimed ahead of each.
    Cost median(int runs, const std::function<void()> &work,
                const std::function<void()> &before = {}) const {
        QList<double> walls;
        QList<double> cpus;
        for (int run = 0; run < runs; ++run) {
            if (before)
                before();
            const Cost cost = measure(work);
            walls.append(cost.wallMs);
            cpus.append(cost.cpuMs);
        }
        return {BenchTiming::median(walls), BenchTiming::median(cpus)};
    }

private:
    qint64 m_serverPid = 0;
};

struct Figures {
    Cost posts;
    Cost inserts;
    Cost barcodeSearch;
    Cost descriptionSearch;
    double indexMb = 0;
};

class Bench {
public:
    explicit Bench(const DatabaseConnection &connection)
        : m_db(connection.database()), m_dialect(connection.dialect()), m_sql(m_db), m_meter(m_db),
          m_stock(*TableCatalogue::instance().table(QStringLiteral("MAS_STOCK"))),
          m_builder(connection.dialect(), DatabaseAlias::QuorApp) {
        m_linkIds = m_sql.column(
            QStringLiteral("SELECT M_PLULINKID FROM MAS_STOCK ORDER BY M_PLULINKID LIMIT 1000"), {},
            nullptr);
        for (const ColumnDef &column : m_stock.columns)
            m_columns.append(column.name);
    }

    Figures measure() {
        // Both sides start with the log written back: making or dropping the index leaves a
        // large one, whose copying would land on the first saves.
        if (m_dialect == SqlDialect::Sqlite)
            m_sql.firstRow(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        Figures figures;
        figures.posts = m_meter.median(BenchTiming::kRuns, [&] { postItems(); });
        figures.inserts = m_meter.median(
            3, [&] { insertItems(); }, [&] { removeInserted(); });
        removeInserted();
        figures.barcodeSearch = searchCost(MAS_STOCK::M_BARCODE, QStringLiteral("0750"));
        figures.descriptionSearch = searchCost(MAS_STOCK::M_DESC, QStringLiteral("Fru"));
        figures.indexMb = indexMb();
        return figures;
    }

    // Drops the index of either layout: the one per column, or the single table over all the
    // columns that stores made before kept (a store of that layout shows what it cost).
    bool dropIndex() {
        QStringList statements;
        const QString schema = m_builder.schemaOf(DatabaseAlias::QuorApp);
        for (const QString &index : m_builder.containsIndexNames(m_stock)) {
            if (m_dialect == SqlDialect::Postgres) {
                statements.append(QStringLiteral("DROP INDEX IF EXISTS %1.%2").arg(schema, index));
                continue;
            }
            for (const char *trigger : {"_INSERT", "_DELETE", "_UPDATE"})
                statements.append(QStringLiteral("DROP TRIGGER IF EXISTS %1.%2%3")
                                      .arg(schema, index, QLatin1String(trigger)));
            statements.append(QStringLiteral("DROP TABLE IF EXISTS %1.%2").arg(schema, index));
        }
        if (m_dialect == SqlDialect::Sqlite)
            statements += m_builder.dropRetiredContainsIndex(m_stock);
        // Run as they stand: a server takes no DROP as a prepared statement.
        QSqlQuery query(m_db);
        for (const QString &statement : statements) {
            if (!query.exec(statement)) {
                std::fprintf(stderr, "%s\n", qPrintable(query.lastError().text()));
                return false;
            }
        }
        return true;
    }

    CostMeter &meter() { return m_meter; }

private:
    // Each save its own transaction, its row read back, as the stock window saves.
    void postItems() {
        ++m_round;
        for (int n = 0; n < m_linkIds.size(); ++n) {
            Transaction transaction(m_db);
            m_sql.run(QStringLiteral("UPDATE MAS_STOCK SET M_SHORTDESC = ?, M_UNITCOST = ? "
                                     "WHERE M_PLULINKID = ?"),
                      {QStringLiteral("Post %1").arg(m_round), 1.0 + m_round + n / 1000.0,
                       m_linkIds.at(n)});
            transaction.commit();
            m_sql.firstRow(QStringLiteral("SELECT * FROM MAS_STOCK WHERE M_PLULINKID = ?"),
                           {m_linkIds.at(n)});
        }
    }

    // Copies of the first 100,000 items under new codes and barcodes, in one transaction.
    void insertItems() {
        static const QStringList renamed = {MAS_STOCK::M_PLUCODE, MAS_STOCK::M_LINKCODE,
                                            MAS_STOCK::M_PLULINKID, MAS_STOCK::M_BARCODE};
        QStringList values;
        for (const QString &column : m_columns)
            values.append(renamed.contains(column)
                              ? QStringLiteral("'Z' || SUBSTR(%1, 2)").arg(column)
                              : column);
        const QString select =
            QStringLiteral("SELECT %1 FROM MAS_STOCK WHERE M_PLUCODE < 'Z' ORDER BY M_PLUCODE "
                           "LIMIT 100000")
                .arg(values.join(QLatin1String(", ")));
        {
            Transaction transaction(m_db);
            if (!m_sql.run(QStringLiteral("INSERT INTO MAS_STOCK (%1) %2")
                               .arg(m_columns.join(QLatin1String(", ")), select)))
                std::fprintf(stderr, "%s\n", qPrintable(m_sql.lastErrorText()));
            transaction.commit();
        }
    }

    // The copies go again before each run and at the end, untimed.
    void removeInserted() {
        Transaction transaction(m_db);
        m_sql.run(QStringLiteral("DELETE FROM MAS_STOCK WHERE M_PLUCODE >= 'Z'"));
        transaction.commit();
    }

    // Typing the text into the trimming search and reading the first rows its list shows.
    Cost searchCost(const QString &column, const QString &text) {
        const QList<LookupColumn> columns = {{MAS_STOCK::M_PLUCODE, QStringLiteral("Plu Code")},
                                             {MAS_STOCK::M_DESC, QStringLiteral("Description")},
                                             {MAS_STOCK::M_BARCODE, QStringLiteral("Barcode")}};
        TrimmingSearch search(m_db, m_dialect, QStringLiteral("MAS_STOCK"), columns);
        QList<TableModel::Column> shown;
        for (const LookupColumn &each : columns)
            shown.append({each.field, each.title, {}});
        TableModel list(&search.table(), shown, nullptr, TableModel::Rows::Uncounted);
        search.setColumn(column);
        search.setMatch(TrimmingSearch::Match::Partial);
        return m_meter.median(
            BenchTiming::kRuns,
            [&] {
                search.setText(text);
                for (int row = 0; row < 40 && row < list.rowCount(); ++row)
                    list.data(list.index(row, 0));
            },
            [&] { search.setText(QString()); });
    }

    double indexMb() {
        const SqlRow size =
            m_dialect == SqlDialect::Postgres
                ? m_sql.firstRow(QStringLiteral("SELECT SUM(pg_relation_size(c.oid)) FROM "
                                                "pg_class c JOIN pg_namespace n ON n.oid = "
                                                "c.relnamespace WHERE n.nspname = ? AND "
                                                "UPPER(c.relname) LIKE ?"),
                                 {m_builder.schemaOf(DatabaseAlias::QuorApp),
                                  m_stock.name + QStringLiteral("\\_CONTAINS%")})
                : m_sql.firstRow(QStringLiteral("SELECT SUM(pgsize) FROM dbstat WHERE name LIKE ? "
                                                "ESCAPE '\\'"),
                                 {m_stock.name + QStringLiteral("\\_CONTAINS%")});
        return size.ok ? size.value(0).toDouble() / (1 << 20) : -1;
    }

    QSqlDatabase m_db;
    SqlDialect m_dialect;
    SqlRunner m_sql;
    CostMeter m_meter;
    const TableDef &m_stock;
    SchemaBuilder m_builder;
    QStringList m_linkIds;
    QStringList m_columns;
    int m_round = 0;
};

void print(const char *what, const Cost &with, const Cost &without) {
    std::printf("%-34s %9.1f %9.1f %9.1f %9.1f %+7.1f%% %+7.1f%%\n", what, with.wallMs, with.cpuMs,
                without.wallMs, without.cpuMs, 100.0 * (with.wallMs / without.wallMs - 1),
                100.0 * (with.cpuMs / without.cpuMs - 1));
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("home"), QStringLiteral("program folder of a store copy"),
                      QStringLiteral("DIR")});
    parser.process(app);
    const DatabaseSettings settings =
        DatabaseSettings::installed(parser.value(QStringLiteral("home")));
    DatabaseConnection connection(QStringLiteral("CoBenchDB"), DatabaseAlias::QuorApp, settings,
                                  DatabaseConnection::Purpose::SetUp);
    if (!connection.isOpen()) {
        std::fprintf(stderr, "%s\n", qPrintable(connection.errorText()));
        return 1;
    }
    Bench bench(connection);
    const Figures with = bench.measure();
    if (!bench.dropIndex())
        return 1;
    const Figures without = bench.measure();
    SchemaInstallResult installed;
    const Cost build =
        bench.meter().measure([&] { installed = SchemaInstaller::install(connection); });
    if (!installed.ok)
        std::fprintf(stderr, "%s\n", qPrintable(installed.errorText));

    std::printf("%s, ms (median)                 with index          without          cost\n",
                connection.dialect() == SqlDialect::Postgres ? "PostgreSQL" : "SQLite    ");
    std::printf("%-34s %9s %9s %9s %9s %8s %8s\n", "", "wall", "CPU", "wall", "CPU", "wall", "CPU");
    print("1,000 item saves", with.posts, without.posts);
    print("100,000 items inserted", with.inserts, without.inserts);
    print("contains \"0750\" on barcode", with.barcodeSearch, without.barcodeSearch);
    print("contains \"Fru\" on description", with.descriptionSearch, without.descriptionSearch);
    std::printf("index size %.1f MB; made anew from the table in %.0f ms wall, %.0f ms CPU\n",
                with.indexMb, build.wallMs, build.cpuMs);
    return 0;
}
