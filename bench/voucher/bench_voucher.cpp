// Times, each beside its floor, wall and CPU time (on PostgreSQL the CPU adds that of the
// connection's server process, read from /proc, so the server must run on this machine):
//   - "Voucher Update" counting N voucher payment lines, against the same marks and counts
//     written by two set-based statements in one transaction;
//   - "Add by Range" of N vouchers (the numbers looked up, then added), against the same rows
//     inserted again by one INSERT ... SELECT from a copy of them.
// Usage: bench_voucher [--pg CONNINFO] [--lines N]. Without --pg a fresh SQLite store is made in
// a temporary folder; with it, the schema is installed into that (empty) PostgreSQL database.
#include "core/Progress.h"
#include "core/ScriptedMessages.h"
#include "data/DatabaseConnection.h"
#include "data/SchemaInstaller.h"
#include "data/SqlRunner.h"
#include "masters/voucher/VoucherCounter.h"
#include "masters/voucher/VoucherRange.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kVouchers = 1000;
const QDate kDay(2026, 12, 1);

DatabaseSettings storeSettings(const QString &pg, const QTemporaryDir &folder) {
    DatabaseSettings settings;
    settings.userName = QStringLiteral("QYDDBA");
    settings.password = QStringLiteral("bluegrove");
    for (DatabaseAlias alias : allAliases()) {
        if (pg.isEmpty())
            settings.aliases.insert(alias, {QStringLiteral("SQLITE"),
                                            folder.filePath(aliasName(alias) + ".db"),
                                            QStringLiteral("QYDDBA")});
        else
            settings.aliases.insert(alias,
                                    {QStringLiteral("POSTGRES"), pg, QStringLiteral("QYDDBA")});
    }
    return settings;
}

bool run(QSqlDatabase db, const QString &sql) {
    ScriptedMessages messages;
    if (SqlRunner(db, messages).run(sql))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(messages.texts().join('\n')));
    return false;
}

// Fresh vouchers and lines: every line uncounted, every voucher unused.
bool load(QSqlDatabase db, int lines) {
    ScriptedMessages messages;
    SqlRunner sql(db, messages);
    if (!run(db, "DELETE FROM POS_PAYMENT") || !run(db, "DELETE FROM MAS_VOUCHER") ||
        !db.transaction())
        return false;
    for (int v = 0; v < kVouchers; ++v)
        sql.insert(QStringLiteral("MAS_VOUCHER"), {{"M_ID", QStringLiteral("V%1").arg(v)},
                                                   {"M_TOTAL_COUNT", 1000},
                                                   {"M_USED_COUNT", 0},
                                                   {"M_BALANCE_COUNT", 1000},
                                                   {"M_STATUS", "T"},
                                                   {"M_LINKING", "F"}});
    for (int line = 0; line < lines; ++line)
        sql.insert(QStringLiteral("POS_PAYMENT"),
                   {{"PYMT_STORE", "S1"},
                    {"PYMT_CTRNO", "C1"},
                    {"PYMT_TRANSNO", line},
                    {"PYMT_SEQNO", 1},
                    {"PYMT_CLOSEDATE", QDateTime(kDay, QTime(12, 0))},
                    {"PYMT_VCID", QStringLiteral("V%1").arg(line % kVouchers)},
                    {"PYMT_VCUPDATE", "F"},
                    {"PYMT_STATUS", "NS"},
                    {"PYMT_VCTYPE", "VC"}});
    return messages.texts().isEmpty() && db.commit();
}

// CPU milliseconds this process and the connection's server process (PostgreSQL) have used.
double cpuMs(QSqlDatabase db) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    double ms = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    QSqlQuery pid(db);
    if (db.driverName() == QLatin1String("QPSQL") && pid.exec("SELECT pg_backend_pid()") &&
        pid.next()) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid.value(0).toLongLong()));
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray text = stat.readAll();
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 12)
                ms += (fields.at(11).toDouble() + fields.at(12).toDouble()) * 1000.0 /
                      sysconf(_SC_CLK_TCK);
        }
    }
    return ms;
}

struct Cost {
    double wallMs = 0;
    double cpuMs = 0;
};

Cost measure(QSqlDatabase db, const std::function<bool()> &work, bool *ok) {
    const double cpu = cpuMs(db);
    QElapsedTimer timer;
    timer.start();
    *ok = work();
    const double wall = timer.nsecsElapsed() / 1e6;
    return {wall, cpuMs(db) - cpu};
}

void reportBeside(const char *step, const Cost &ours, const Cost &floor) {
    std::printf("%-28s wall %8.1f ms (floor %8.1f ms) %5.1fx   CPU %8.1f ms (floor %8.1f ms) "
                "%5.1fx\n",
                step, ours.wallMs, floor.wallMs, ours.wallMs / floor.wallMs, ours.cpuMs,
                floor.cpuMs, ours.cpuMs / floor.cpuMs);
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption(
        {QStringLiteral("pg"), QStringLiteral("PostgreSQL database"), QStringLiteral("CONNINFO")});
    parser.addOption({QStringLiteral("lines"), QStringLiteral("payment lines"), QStringLiteral("N"),
                      QStringLiteral("100000")});
    parser.process(app);
    const int lines = parser.value(QStringLiteral("lines")).toInt();
    QTemporaryDir folder;
    const DatabaseSettings settings = storeSettings(parser.value(QStringLiteral("pg")), folder);
    {
        DatabaseConnection setUp(QStringLiteral("CoBenchSetUp"), DatabaseAlias::QuorSys, settings,
                                 DatabaseConnection::Purpose::SetUp);
        const SchemaInstallResult installed = SchemaInstaller::install(setUp);
        if (!installed.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(installed.errorText));
            return 1;
        }
    }
    DatabaseConnection connection(QStringLiteral("CoVoucheSTK"), DatabaseAlias::QuorStk, settings);
    if (!connection.isOpen()) {
        std::fprintf(stderr, "%s\n", qPrintable(connection.errorText()));
        return 1;
    }
    QSqlDatabase db = connection.database();

    if (!load(db, lines))
        return 1;
    ScriptedMessages messages;
    VoucherCounter counter(db, messages);
    NullProgress progress;
    QList<PaymentLine> listed;
    bool ok = false;
    const Cost read = measure(
        db, [&] { return counter.readLines(kDay, kDay, &listed); }, &ok);
    const Cost count = measure(
        db, [&] { return ok && counter.count(listed, progress) == lines; }, &ok);
    if (!ok || !messages.texts().isEmpty()) {
        std::fprintf(stderr, "count: %s\n", qPrintable(messages.texts().join('\n')));
        return 1;
    }

    // The floor: the same counts and marks by two set-based statements in one transaction.
    if (!load(db, lines))
        return 1;
    const Cost countFloor = measure(
        db,
        [&] {
            return db.transaction() &&
                   run(db, "UPDATE MAS_VOUCHER SET M_USED_COUNT = M_USED_COUNT + c.n, "
                           "M_BALANCE_COUNT = M_BALANCE_COUNT - c.n FROM (SELECT PYMT_VCID, "
                           "COUNT(*) AS n FROM POS_PAYMENT WHERE PYMT_VCUPDATE = 'F' GROUP BY "
                           "PYMT_VCID) c WHERE c.PYMT_VCID = M_ID") &&
                   run(db,
                       "UPDATE POS_PAYMENT SET PYMT_VCUPDATE = 'T' WHERE PYMT_VCUPDATE = 'F'") &&
                   db.commit();
        },
        &ok);
    if (!ok)
        return 1;

    // "Add by Range": the numbers looked up, then the vouchers added.
    if (!run(db, "DELETE FROM MAS_VOUCHER"))
        return 1;
    VoucherSettings voucherSettings;
    voucherSettings.ean8CheckDigit = true;
    const VoucherNumbering numbering(voucherSettings,
                                     {"1000000", "BENCH", "0", "5", QString::number(lines)});
    VoucherRange range(db, messages);
    const Cost add = measure(
        db,
        [&] {
            const QList<GeneratedVoucher> generated = range.generate(numbering, progress);
            return generated.size() == lines &&
                   range.add(generated, {"BENCH", "0", "5", true, kDay.addYears(1), "T", "HQ"},
                             progress);
        },
        &ok);
    if (!ok) {
        std::fprintf(stderr, "range: %s\n", qPrintable(messages.texts().join('\n')));
        return 1;
    }
    // Its floor: the same rows inserted again by one statement.
    // The server prepares no CREATE TABLE: run as it stands (it holds no values).
    if (!QSqlQuery(db).exec("CREATE TEMP TABLE bench_vouchers AS SELECT * FROM MAS_VOUCHER") ||
        !run(db, "DELETE FROM MAS_VOUCHER"))
        return 1;
    const Cost addFloor = measure(
        db,
        [&] {
            return db.transaction() &&
                   run(db, "INSERT INTO MAS_VOUCHER SELECT * FROM bench_vouchers") && db.commit();
        },
        &ok);
    if (!ok)
        return 1;

    std::printf("%s, %d lines over %d vouchers, %d vouchers by range; the machine's load shows "
                "in wall time, less in CPU time\n",
                qPrintable(db.driverName()), lines, kVouchers, lines);
    std::printf("%-28s wall %8.1f ms   CPU %8.1f ms\n", "Voucher Update: list lines", read.wallMs,
                read.cpuMs);
    reportBeside("Voucher Update: count", count, countFloor);
    reportBeside("Add by Range", add, addFloor);
    return 0;
}
