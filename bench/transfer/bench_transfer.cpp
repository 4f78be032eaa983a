// Measures the stock imports and the shelf-label export at the database's own speed:
//   - the text import of N new lines, then of the same file again (N updates), in rows a second,
//     beside the floor: the sqlite3 shell loading the same items, price rows and barcodes from
//     a CSV file in one transaction (psql's \copy on PostgreSQL);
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
#include <xlsxwriter.h>

namespace {

// CPU seconds of this process, or of its finished children: on a machine shared with other
// work the wall time says more about the neighbours than about the code.
double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double g_floorCpuMs = 0;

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

// The same rows as the import writes them, as CSV files for the shells: items, price rows,
// barcodes.
void writeFloorFiles(const QString &folder, int lines) {
    QFile items(folder + QStringLiteral("/items.csv"));
    QFile prices(folder + QStringLiteral("/prices.csv"));
    QFile barcodes(folder + QStringLiteral("/barcodes.csv"));
    items.open(QIODevice::WriteOnly);
    prices.open(QIODevice::WriteOnly);
    barcodes.open(QIODevice::WriteOnly);
    for (int n = 0; n < lines; ++n) {
        const QString code = plu(n);
        const QString key = code + u'-' + code;
        const QString description = QStringLiteral("Bench item number ") + QString::number(n);
        items.write(QStringList{code, QStringLiteral("Bench item"), description, description,
                                QStringLiteral("99") + code, code, key, QStringLiteral("4.5"),
                                QStringLiteral("4.5"), QStringLiteral("PCS"), QStringLiteral("1"),
                                QStringLiteral("T"), QStringLiteral("NM"), QStringLiteral("0"),
                                QStringLiteral("ADMIN"), QStringLiteral("SR")}
                        .join(u',')
                        .toUtf8() +
                    '\n');
        prices.write(QStringList{key, code, code, QStringLiteral("L1"), QStringLiteral("12.5"),
                                 QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("8"),
                                 QStringLiteral("177.78"), QStringLiteral("64"),
                                 QStringLiteral("ADMIN")}
                         .join(u',')
                         .toUtf8() +
                     '\n');
        barcodes.write((key + u',' + QStringLiteral("99") + code).toUtf8() + '\n');
    }
}

const char *const kItemColumns = "M_PLUCODE, M_SHORTDESC, M_DESC, M_ODESC, M_BARCODE, "
                                 "M_LINKCODE, M_PLULINKID, M_UNITCOST, M_ORDERCOST, M_STOCKPACK, "
                                 "M_ORDQTY, M_ACTIVE, M_TYPE, M_CS_ROW, M_USER, M_SALES_TAX";
const char *const kPriceColumns = "M_PLULINKID, M_PLUCODE, M_LINKCODE, M_LEVEL, M_PRICE, M_QTY, "
                                  "M_OFQTY, M_PROFIT, M_MARKUP, M_MARKDOWN, M_USER";

// The floor: the shell loads the three files in one transaction; its own timer, in ms.
double floorMs(const QString &home, const QString &conninfo, const QString &folder) {
    QString script;
    QProcess shell;
    if (conninfo.isEmpty()) {
        script = QStringLiteral(".timer on\n");
        for (const char *alias : {"QuorSys", "QuorStk", "QuorHis", "QuorTmp"})
            script += QStringLiteral("ATTACH '%1/Data/%2.db' AS %2;\n").arg(home, alias);
        script += QStringLiteral("BEGIN;\n");
        const QList<std::pair<QString, const char *>> loads = {
            {QStringLiteral("MAS_STOCK"), kItemColumns},
            {QStringLiteral("MAS_STOCK_PRICE"), kPriceColumns},
            {QStringLiteral("MAS_STOCK_BARCODE"), "M_PLULINKID, M_BARCODE"}};
        const QStringList files = {"items", "prices", "barcodes"};
        for (int i = 0; i < loads.size(); ++i) {
            script += QStringLiteral("CREATE TEMP TABLE load_%1 (%2);\n")
                          .arg(files[i], QLatin1String(loads[i].second));
            script += QStringLiteral(".import --csv %1/%2.csv load_%2\n").arg(folder, files[i]);
            script += QStringLiteral("INSERT INTO %1 (%2) SELECT * FROM load_%3;\n")
                          .arg(loads[i].first, QLatin1String(loads[i].second), files[i]);
        }
        script += QStringLiteral("COMMIT;\n");
        shell.start(QStringLiteral("sqlite3"), {home + QStringLiteral("/Data/QuorApp.db")});
    } else {
        script = QStringLiteral("SET search_path TO quorapp, quorsys, quorstk, quorhis, quortmp;\n"
                                "\\timing on\nBEGIN;\n");
        script += QStringLiteral("\\copy MAS_STOCK (%1) FROM '%2/items.csv' CSV\n")
                      .arg(QLatin1String(kItemColumns), folder);
        script += QStringLiteral("\\copy MAS_STOCK_PRICE (%1) FROM '%2/prices.csv' CSV\n")
                      .arg(QLatin1String(kPriceColumns), folder);
        script += QStringLiteral("\\copy MAS_STOCK_BARCODE (M_PLULINKID, M_BARCODE) FROM "
                                 "'%1/barcodes.csv' CSV\nCOMMIT;\n")
                      .arg(folder);
        shell.start(QStringLiteral("psql"), {QStringLiteral("-qX"), conninfo});
    }
    QElapsedTimer wall;
    wall.start();
    const double childCpu = cpuSeconds(RUSAGE_CHILDREN);
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    shell.waitForFinished(-1);
    g_floorCpuMs = (cpuSeconds(RUSAGE_CHILDREN) - childCpu) * 1000.0;
    const QString output = QString::fromUtf8(shell.readAllStandardOutput());
    static const QRegularExpression sqliteTime(QStringLiteral("Run Time: real ([0-9.]+)"));
    static const QRegularExpression psqlTime(QStringLiteral("Time: ([0-9.]+) ms"));
    double total = 0;
    auto matches = (conninfo.isEmpty() ? sqliteTime : psqlTime).globalMatch(output);
    while (matches.hasNext())
        total += matches.next().captured(1).toDouble() * (conninfo.isEmpty() ? 1000.0 : 1.0);
    const QString errors = QString::fromUtf8(shell.readAllStandardError());
    if (!errors.trimmed().isEmpty())
        std::fprintf(stderr, "shell: %s\n", qPrintable(errors.left(400)));
    // .import is a dot command without a timer line: the wall time stands in when it is larger.
    return std::max(total, conninfo.isEmpty() ? double(wall.elapsed()) : total);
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

    // The floor first, then its rows go again.
    writeFloorFiles(folder.path(), lines);
    const double floor = floorMs(home, conninfo, folder.path());
    removeBenchRows(db);

    const QString textFile = folder.filePath(QStringLiteral("items.txt"));
    writeTextFile(textFile, lines, QStringLiteral("12.5"));
    NullProgress progress;
    QElapsedTimer timer;
    timer.start();
    double cpu = cpuSeconds(RUSAGE_SELF);
    TextImportOutcome outcome = TextFileImport(db, *target).run(textFile, progress);
    const double inserts = timer.nsecsElapsed() / 1e6;
    const double insertCpu = (cpuSeconds(RUSAGE_SELF) - cpu) * 1000.0;
    if (!outcome.finished || outcome.newRecords != lines)
        std::fprintf(stderr, "import: %s\n", qPrintable(outcome.errorText));
    report("text import, new items", lines, inserts, floor);
    writeTextFile(textFile, lines, QStringLiteral("13.5"));
    timer.restart();
    cpu = cpuSeconds(RUSAGE_SELF);
    outcome = TextFileImport(db, *target).run(textFile, progress);
    const double updates = timer.nsecsElapsed() / 1e6;
    const double updateCpu = (cpuSeconds(RUSAGE_SELF) - cpu) * 1000.0;
    if (!outcome.finished || outcome.editedRecords != lines)
        std::fprintf(stderr, "import: %s\n", qPrintable(outcome.errorText));
    report("text import, the same lines again", lines, updates, floor);
    if (conninfo.isEmpty()) {
        report("  CPU time: text import, new items", lines, insertCpu, g_floorCpuMs);
        report("  CPU time: the same lines again", lines, updateCpu, g_floorCpuMs);
    }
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
