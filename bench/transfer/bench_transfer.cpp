// Measures the stock imports and the shelf-label export at the database's own speed:
//   - the text import of N new lines, then of the same file again (N updates), each beside its
//     floor: the same work done by the database's own shell (sqlite3, psql) with the rows the
//     import wrote, loaded into a staging table from CSV (.import, \copy), then
//     INSERT ... SELECT for the new items, UPDATE ... FROM for the updates (the columns the
//     import's update sets), in one transaction; wall and CPU time for both sides (on
//     PostgreSQL each side's CPU adds that of its server process, read from /proc, so the
//     server must run on this machine);
//   - the spreadsheet check of a 9,999-row .xlsx (read, check, work list) and its OK import;
//   - the shelf-label POS export of every shelf-tagged item, in lines a second.
// Usage:
//   bench_transfer --home DIR [--psql CONNINFO] [--lines N]
// on a store made by `quorvel-office-cli init --home DIR [--server CONNINFO] --demo --items
// 1000000`; CONNINFO names the same database for psql. The rows the bench adds are removed again.
#include "core/IniFile.h"
#include "core/Progress.h"
#include "core/RunningConfig.h"
#include "core/ScriptedMessages.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "stock/StockSettings.h"
#include "stock/transfer/EslExport.h"
#include "stock/transfer/ExcelImportLog.h"
#include "stock/transfer/SheetCheck.h"
#include "stock/transfer/SheetImport.h"
#include "stock/transfer/SheetReader.h"
#include "stock/transfer/SheetWorkList.h"
#include "stock/transfer/TextFileImport.h"
#include "stock/transfer/TextImportLine.h"

#include "BenchTiming.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>
#include <xlsxwriter.h>

namespace {

using BenchTiming::cpuSeconds;
using BenchTiming::processCpuMs;

const QString kPrefix = QStringLiteral("ZB");

QString plu(int n) {
    return kPrefix + QString::number(n).rightJustified(8, u'0');
}

// A text import file of lines new items, each with its own barcode.
void writeTextFile(const QString &path, int lines, const QString &price) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray chunk;
    for (int n = 0; n < lines; ++n) {
        const QString code = plu(n);
        QStringList fields(37);
        fields[0] = code;
        fields[1] = QStringLiteral("Bench item");
        fields[2] = QStringLiteral("Bench item number ") + QString::number(n);
        fields[3] = fields[2];
        fields[4] = QStringLiteral("99") + code;
        fields[5] = code;
        fields[8] = QStringLiteral("4.5");
        fields[9] = QStringLiteral("4.5");
        fields[10] = price;
        fields[11] = fields[12] = fields[13] = QStringLiteral("PCS");
        for (int f : {14, 15, 16, 17})
            fields[f] = QStringLiteral("1");
        for (int f : {18, 19, 20})
            fields[f] = QStringLiteral("T");
        fields[21] = fields[22] = fields[23] = QStringLiteral("F");
        fields[24] = QStringLiteral("NM");
        fields[26] = fields[27] = QStringLiteral("0");
        chunk += fields.join(u'|').toUtf8() + '\n';
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
}

const QStringList kTables = {"MAS_STOCK", "MAS_STOCK_PRICE", "MAS_STOCK_BARCODE"};

// A side's time: wall and CPU milliseconds.
struct Cost {
    double wallMs = 0;
    double cpuMs = 0;
};

// Runs a script in the database's own shell: its wall time, and the CPU of the shell (with its
// server process on PostgreSQL).
Cost runShell(const QString &home, const QString &conninfo, const QString &script) {
    QProcess shell;
    const double childCpu = cpuSeconds(RUSAGE_CHILDREN);
    Cost cost;
    QElapsedTimer wall;
    if (conninfo.isEmpty()) {
        QString attached;
        for (const char *alias : {"QuorSys", "QuorStk", "QuorHis", "QuorTmp"})
            attached += QStringLiteral("ATTACH '%1/Data/%2.db' AS %2;\n").arg(home, alias);
        shell.start(QStringLiteral("sqlite3"), {home + QStringLiteral("/Data/QuorApp.db")});
        shell.waitForStarted();
        wall.start();
        shell.write((attached + script).toUtf8());
        shell.closeWriteChannel();
        shell.waitForFinished(-1);
        cost.wallMs = wall.nsecsElapsed() / 1e6;
    } else {
        shell.start(QStringLiteral("psql"), {QStringLiteral("-qXAt"), conninfo});
        shell.write("SET search_path TO quorapp, quorsys, quorstk, quorhis, quortmp;\n"
                    "SELECT pg_backend_pid();\n");
        while (!shell.canReadLine() && shell.waitForReadyRead(-1)) {
        }
        const qint64 server = shell.readLine().trimmed().toLongLong();
        const double serverCpu = processCpuMs(server);
        wall.start();
        shell.write(script.toUtf8() + "SELECT 'floor done';\n");
        QByteArray output;
        while (!output.contains("floor done") && shell.waitForReadyRead(-1))
            output += shell.readAllStandardOutput();
        cost.wallMs = wall.nsecsElapsed() / 1e6;
        cost.cpuMs = processCpuMs(server) - serverCpu;
        shell.closeWriteChannel();
        shell.waitForFinished(-1);
    }
    cost.cpuMs += (cpuSeconds(RUSAGE_CHILDREN) - childCpu) * 1000.0;
    const QString errors = QString::fromUtf8(shell.readAllStandardError());
    if (!errors.trimmed().isEmpty())
        std::fprintf(stderr, "shell: %s\n", qPrintable(errors.left(400)));
    return cost;
}

// The bench's rows of the three tables, as CSV files the floors load.
void dumpRows(const QString &home, const QString &conninfo, const QString &folder) {
    QString script = conninfo.isEmpty() ? QStringLiteral(".mode csv\n.headers off\n") : QString();
    for (const QString &table : kTables) {
        const QString select =
            QStringLiteral("SELECT * FROM %1 WHERE M_PLULINKID LIKE '%2%'").arg(table, kPrefix);
        const QString file = QStringLiteral("%1/%2.csv").arg(folder, table);
        script += conninfo.isEmpty()
                      ? QStringLiteral(".once %1\n%2;\n").arg(file, select)
                      : QStringLiteral("\\copy (%1) TO '%2' CSV\n").arg(select, file);
    }
    runShell(home, conninfo, script);
}

// Each table's CSV file loaded into a staging table load_<table>, then sql run; all in one
// transaction.
QString stagedScript(const QString &conninfo, const QString &folder, const QString &sql) {
    QString script = QStringLiteral("BEGIN;\n");
    for (const QString &table : kTables) {
        const QString file = QStringLiteral("%1/%2.csv").arg(folder, table);
        if (conninfo.isEmpty())
            script += QStringLiteral("CREATE TEMP TABLE load_%1 AS SELECT * FROM %1 WHERE 0;\n"
                                     ".import --csv %2 load_%1\n")
                          .arg(table, file);
        else
            script += QStringLiteral("CREATE TEMP TABLE load_%1 (LIKE %1);\n"
                                     "\\copy load_%1 FROM '%2' CSV\n")
                          .arg(table, file);
    }
    return script + sql + QStringLiteral("COMMIT;\n");
}

// The floor of the new items: the rows inserted from the staging tables.
QString insertFloor(const QString &conninfo, const QString &folder) {
    QString sql;
    for (const QString &table : kTables)
        sql += QStringLiteral("INSERT INTO %1 SELECT * FROM load_%1;\n").arg(table);
    return stagedScript(conninfo, folder, sql);
}

// The floor of the updates: the columns the import's update sets, from the staging tables.
QString updateFloor(const QString &conninfo, const QString &folder) {
    const auto sets = [](const QStringList &columns) {
        QStringList assignments;
        for (const QString &column : columns)
            assignments.append(QStringLiteral("%1 = L.%1").arg(column));
        return assignments.join(QStringLiteral(", "));
    };
    const QString sql =
        QStringLiteral("UPDATE MAS_STOCK SET %1 FROM load_MAS_STOCK AS L "
                       "WHERE MAS_STOCK.M_PLULINKID = L.M_PLULINKID;\n"
                       "UPDATE MAS_STOCK_PRICE SET %2 FROM load_MAS_STOCK_PRICE AS L "
                       "WHERE MAS_STOCK_PRICE.M_PLULINKID = L.M_PLULINKID AND "
                       "MAS_STOCK_PRICE.M_LEVEL = L.M_LEVEL AND MAS_STOCK_PRICE.M_QTY = L.M_QTY "
                       "AND MAS_STOCK_PRICE.M_OFQTY = L.M_OFQTY;\n")
            .arg(sets(QStringList(TextImportLine::columnNames())
                      << QStringLiteral("M_UPDATE") << QStringLiteral("M_USER")),
                 sets({"M_PRICE_OLD", "M_PRICE", "M_PROFIT", "M_MARKUP", "M_MARKDOWN", "M_TAX_AMT",
                       "M_SUBTOTAL", "M_USER", "M_TAX_RATE", "M_UPDATE_PRICE"}));
    return stagedScript(conninfo, folder, sql);
}

void removeBenchRows(QSqlDatabase db) {
    QSqlQuery query(db);
    for (const char *table : {"MAS_STOCK", "MAS_STOCK_PRICE", "MAS_STOCK_BARCODE"}) {
        query.prepare(
            QStringLiteral("DELETE FROM %1 WHERE M_PLULINKID LIKE ?").arg(QLatin1String(table)));
        query.addBindValue(kPrefix + u'%');
        query.exec();
    }
    query.prepare(QStringLiteral("DELETE FROM STK_MOVEMENT WHERE S_PLULINKID LIKE ?"));
    query.addBindValue(kPrefix + u'%');
    query.exec();
    query.prepare(QStringLiteral("DELETE FROM MAS_STOCK_SHELFTAG WHERE S_PLULINKID LIKE ?"));
    query.addBindValue(kPrefix + u'%');
    query.exec();
}

void writeSheet(const QString &path, int rows) {
    lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    worksheet_write_string(sheet, 0, 0, "PLU", nullptr);
    for (int r = 1; r <= rows; ++r) {
        const QByteArray code = plu(2'000'000 + r).toUtf8();
        const QByteArray barcode = "98" + code;
        worksheet_write_string(sheet, r, 0, code.constData(), nullptr);
        worksheet_write_string(sheet, r, 1, "Sheet bench item, imported", nullptr);
        worksheet_write_string(sheet, r, 2, barcode.constData(), nullptr);
        worksheet_write_number(sheet, r, 3, 4.5, nullptr);
        for (int c : {4, 5, 6, 7})
            worksheet_write_string(sheet, r, c, "-", nullptr);
        worksheet_write_number(sheet, r, 8, 10.6, nullptr);
        worksheet_write_string(sheet, r, 9, "-", nullptr);
        for (int c : {10, 11, 12, 13})
            worksheet_write_string(sheet, r, c, "F", nullptr);
        worksheet_write_string(sheet, r, 14, "SR", nullptr);
        worksheet_write_string(sheet, r, 15, "T", nullptr);
        worksheet_write_number(sheet, r, 16, 6, nullptr);
        worksheet_write_number(sheet, r, 17, 5, nullptr);
    }
    workbook_close(workbook);
}

void report(const char *step, qint64 rows, double ours, double floor) {
    const double ourRate = rows / (ours / 1000.0);
    if (floor > 0) {
        const double floorRate = rows / (floor / 1000.0);
        std::printf(
            "%-40s %8lld rows %9.0f ms %9.0f rows/s   floor %9.0f rows/s   %5.2f of floor\n", step,
            rows, ours, ourRate, floorRate, ourRate / floorRate);
    } else {
        std::printf("%-40s %8lld rows %9.0f ms %9.0f rows/s\n", step, rows, ours, ourRate);
    }
    std::fflush(stdout);
}

// A figure beside its floor: wall and CPU time of each side, and the share of the floor's speed
// each reaches.
void reportBeside(const char *step, qint64 rows, const Cost &ours, const Cost &floor) {
    std::printf("%-34s %7lld rows  wall %7.0f ms (floor %7.0f ms) %5.2f of floor   "
                "CPU %7.0f ms (floor %7.0f ms) %5.2f of floor\n",
                step, rows, ours.wallMs, floor.wallMs, floor.wallMs / ours.wallMs, ours.cpuMs,
                floor.cpuMs, floor.cpuMs / ours.cpuMs);
    std::fflush(stdout);
}

// The import's cost: wall and CPU (with its server process on PostgreSQL).
Cost importCost(QSqlDatabase db, const QString &conninfo, const StockImportTarget &target,
                const QString &file, qint64 expected, bool updates) {
    QSqlQuery pid(db);
    qint64 serverPid = 0;
    if (!conninfo.isEmpty() && pid.exec(QStringLiteral("SELECT pg_backend_pid()")) && pid.next())
        serverPid = pid.value(0).toLongLong();
    NullProgress progress;
    const double serverCpu = serverPid ? processCpuMs(serverPid) : 0;
    const double cpu = cpuSeconds(RUSAGE_SELF);
    QElapsedTimer timer;
    timer.start();
    const TextImportOutcome outcome = TextFileImport(db, target).run(file, progress);
    Cost cost{timer.nsecsElapsed() / 1e6, (cpuSeconds(RUSAGE_SELF) - cpu) * 1000.0};
    if (serverPid)
        cost.cpuMs += processCpuMs(serverPid) - serverCpu;
    if (!outcome.finished || (updates ? outcome.editedRecords : outcome.newRecords) != expected)
        std::fprintf(stderr, "import: %s\n", qPrintable(outcome.errorText));
    return cost;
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
    parser.addOption({QStringLiteral("lines"), QStringLiteral("lines of the text import"),
                      QStringLiteral("N"), QStringLiteral("100000")});
    parser.process(app);
    const QString home = parser.value(QStringLiteral("home"));
    const QString conninfo = parser.value(QStringLiteral("psql"));
    const int lines = parser.value(QStringLiteral("lines")).toInt();
    DatabaseConnection connection(QStringLiteral("CoStockDB"), DatabaseAlias::QuorApp,
                                  DatabaseSettings::installed(home));
    if (!connection.isOpen()) {
        std::fprintf(stderr, "%s\n", qPrintable(connection.errorText()));
        return 1;
    }
    QSqlDatabase db = connection.database();
    const IniFile registerIni(home + QStringLiteral("/Register.ini"));
    const IniFile setupIni(home + QStringLiteral("/Setup.ini"));
    const StockSettings settings =
        StockSettings::read(setupIni, registerIni, RunningConfig::read(registerIni, setupIni));
    ScriptedMessages messages;
    SqlRunner sql(db, messages);
    const std::optional<StockImportTarget> target =
        StockImportTarget::read(sql, messages, settings, QStringLiteral("ADMIN"));
    if (!target) {
        std::fprintf(stderr, "%s\n", qPrintable(messages.texts().join(u' ')));
        return 1;
    }
    QTemporaryDir folder;
    removeBenchRows(db);
    const long rssAtStart = BenchTiming::maxRssKb();

    // The import's new items, then their rows for the floors, then the import's updates, the
    // floor of the updates; after the shelf-label export, the rows gone, the floor of the new
    // items.
    const QString textFile = folder.filePath(QStringLiteral("items.txt"));
    writeTextFile(textFile, lines, QStringLiteral("12.5"));
    const Cost inserts = importCost(db, conninfo, *target, textFile, lines, false);
    dumpRows(home, conninfo, folder.path());
    writeTextFile(textFile, lines, QStringLiteral("13.5"));
    const Cost updates = importCost(db, conninfo, *target, textFile, lines, true);
    const Cost updateFloorCost = runShell(home, conninfo, updateFloor(conninfo, folder.path()));
    NullProgress progress;
    QElapsedTimer timer;
    std::printf("memory: %ld kB peak growth over %d lines\n", BenchTiming::maxRssKb() - rssAtStart,
                lines);

    // Shelf tags for the imported items, then the POS export of every tagged item.
    QSqlQuery tags(db);
    tags.prepare(QStringLiteral("INSERT INTO MAS_STOCK_SHELFTAG (S_SHELFCODE, S_PLUCODE, "
                                "S_LINKCODE, S_PLULINKID) SELECT ?, M_PLUCODE, M_LINKCODE, "
                                "M_PLULINKID FROM MAS_STOCK WHERE M_PLULINKID LIKE ?"));
    tags.addBindValue(QStringLiteral("A1"));
    tags.addBindValue(kPrefix + u'%');
    tags.exec();
    EslSettings esl;
    esl.selectedFields = {QStringLiteral("M_PLUCODE"), QStringLiteral("M_DESC"),
                          QStringLiteral("M_BARCODE"), QStringLiteral("M_PRICE")};
    esl.posDelimited = QStringLiteral(";");
    EslExport exporter(db, esl, messages);
    timer.restart();
    exporter.run(EslExport::File::Pos, {target->priceLevel, {}}, folder.path(),
                 QStringLiteral("pos.txt"), progress);
    report("shelf-label POS export", exporter.linesWritten(), timer.nsecsElapsed() / 1e6, 0);
    removeBenchRows(db);
    const Cost insertFloorCost = runShell(home, conninfo, insertFloor(conninfo, folder.path()));
    removeBenchRows(db);
    std::printf("%s; the machine's load shows in wall time, less in CPU time\n",
                conninfo.isEmpty() ? "SQLite" : "PostgreSQL (CPU: client + its server process)");
    reportBeside("text import, new items", lines, inserts, insertFloorCost);
    reportBeside("text import, the same lines again", lines, updates, updateFloorCost);

    // The spreadsheet: read, check and work list, then OK.
    const QString sheetFile = folder.filePath(QStringLiteral("items.xlsx"));
    writeSheet(sheetFile, SheetReader::kLastRow - 1);
    timer.restart();
    QString error;
    const std::optional<QList<QStringList>> cells =
        SheetReader::read(sheetFile, SheetRow::kColumns, &error);
    const std::optional<QList<SheetRow>> checked =
        SheetCheck(db, settings.pricing).check(*cells, progress, &error);
    SheetWorkList workList(folder.path());
    workList.create(*checked);
    const double checking = timer.nsecsElapsed() / 1e6;
    report("spreadsheet read + check (.xlsx)", checked->size(), checking, 0);
    timer.restart();
    ExcelImportLog log(folder.path(), QDate::currentDate());
    const SheetImportOutcome imported =
        SheetImport(db, *target, settings.pricing).run(*workList.rows(), log, progress);
    report("spreadsheet OK import", imported.imported, timer.nsecsElapsed() / 1e6, 0);
    if (!imported.finished)
        std::fprintf(stderr, "sheet import: %s\n", qPrintable(imported.errorText));
    removeBenchRows(db);
    return 0;
}
