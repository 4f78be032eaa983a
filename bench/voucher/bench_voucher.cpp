// Times "Voucher Update" counting 100,000 voucher payment lines, each in its own claiming
// transaction, against the floor: the same marks and counts written by two set-based
// statements. Usage: bench_voucher [--pg CONNINFO] [--lines N]. Without --pg a fresh SQLite
// store is made in a temporary folder; with it, the schema is installed into that (empty)
// PostgreSQL database.
#include "core/Progress.h"
#include "core/ScriptedMessages.h"
#include "data/DatabaseConnection.h"
#include "data/SchemaInstaller.h"
#include "data/SqlRunner.h"
#include "masters/voucher/VoucherCounter.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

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
    QElapsedTimer timer;
    timer.start();
    counter.readLines(kDay, kDay, &listed);
    const double readMs = timer.nsecsElapsed() / 1e6;
    const qsizetype counted = counter.count(listed, progress);
    const double countMs = timer.nsecsElapsed() / 1e6 - readMs;
    if (counted != lines || !messages.texts().isEmpty()) {
        std::fprintf(stderr, "counted %lld of %d: %s\n", static_cast<long long>(counted), lines,
                     qPrintable(messages.texts().join('\n')));
        return 1;
    }

    // The floor: the same counts and marks by two set-based statements in one transaction.
    if (!load(db, lines))
        return 1;
    timer.restart();
    const bool floorOk =
        db.transaction() &&
        run(db, "UPDATE MAS_VOUCHER SET M_USED_COUNT = M_USED_COUNT + c.n, M_BALANCE_COUNT = "
                "M_BALANCE_COUNT - c.n FROM (SELECT PYMT_VCID, COUNT(*) AS n FROM POS_PAYMENT "
                "WHERE PYMT_VCUPDATE = 'F' GROUP BY PYMT_VCID) c WHERE c.PYMT_VCID = M_ID") &&
        run(db, "UPDATE POS_PAYMENT SET PYMT_VCUPDATE = 'T' WHERE PYMT_VCUPDATE = 'F'") &&
        db.commit();
    const double floorMs = timer.nsecsElapsed() / 1e6;
    if (!floorOk)
        return 1;

    std::printf("%s, %d lines over %d vouchers\n", qPrintable(db.driverName()), lines, kVouchers);
    std::printf("%-40s %10.1f ms\n", "read the lines", readMs);
    std::printf("%-40s %10.1f ms  (%.0f lines/s)\n", "count, a claiming transaction a line",
                countMs, lines / (countMs / 1000.0));
    std::printf("%-40s %10.1f ms\n", "floor: two set-based statements", floorMs);
    std::printf("%-40s %10.1fx\n", "ratio", countMs / floorMs);
    return 0;
}
