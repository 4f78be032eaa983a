// Renders a Store Type listing of N generated rows (default 100,000) to PDF, CSV, XLSX and
// HTML, and prints rows per second and the peak memory after each. Run it with different row
// counts: a streaming engine's peak memory stays the same whatever N is.
//
//   cmake --build build --target bench_report && build/bench/bench_report 100000

#include "core/Progress.h"
#include "data/report/ListingDocument.h"
#include "data/report/ReportDocument.h"
#include "data/report/ReportExport.h"
#include "data/report/ReportLayoutJson.h"
#include "data/report/SqlRowSource.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

// ru_maxrss only grows over the process's life. Each figure printed is therefore the peak so far,
// and a later format never shows less than an earlier one.
long peakMemoryKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Every row goes through one prepared statement inside a single transaction.
void fillTable(const QSqlDatabase &database, int rows) {
    QSqlQuery query(database);
    query.exec(QStringLiteral("CREATE TABLE MAS_STORETYPE (M_CODE CHAR(6) PRIMARY KEY, "
                              "M_DESC VARCHAR(40), M_ODESC VARCHAR(40))"));
    QSqlDatabase(database).transaction();
    query.prepare(QStringLiteral("INSERT INTO MAS_STORETYPE VALUES (?, ?, ?)"));
    for (int i = 0; i < rows; ++i) {
        // The code is `i` in base 36, padded with zeros to six characters and upper-cased: 100 is
        // 2·36 + 28, giving "00002S". The padding makes text order match numeric order, so the
        // `ORDER BY M_CODE` below returns rows in `i` order.
        query.addBindValue(QStringLiteral("%1").arg(i, 6, 36, QLatin1Char('0')).toUpper());
        query.addBindValue(QStringLiteral("Store type description number %1").arg(i));
        query.addBindValue(QStringLiteral("Other description %1").arg(i));
        query.exec();
    }
    QSqlDatabase(database).commit();
}

} // namespace

int main(int argc, char *argv[]) {
    // The offscreen platform lets the bench run without a display. It is set only when the
    // environment names no platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Without an argument the bench renders 100,000 rows.
    const int rows = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;

    QTemporaryDir dir;
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    database.setDatabaseName(dir.filePath(QStringLiteral("bench.db")));
    database.open();
    fillTable(database, rows);

    ReportLayout layout;
    QString errorText;
    if (!ReportLayoutJson::load(
            ListingDocument{QStringLiteral("Store Type"), QStringLiteral("Store Type")}
                .builtInLayout(),
            &layout, &errorText)) {
        std::fprintf(stderr, "%s\n", qPrintable(errorText));
        return 1;
    }
    ReportValues values;
    values.companyLine = QStringLiteral("Bench Trading");
    values.userLabel = QStringLiteral("* [ BENCH ] Bench *");

    // This baseline is taken after the table is filled, so it shows what rendering adds.
    const long baseline = peakMemoryKilobytes();
    std::printf("rows %d, peak memory before rendering %ld KB\n", rows, baseline);
    std::printf("%-6s %8s %10s %12s %14s %10s\n", "format", "pages", "seconds", "rows/s", "peak KB",
                "file KB");
    for (ReportFormat format :
         {ReportFormat::Pdf, ReportFormat::Csv, ReportFormat::Xlsx, ReportFormat::Html}) {
        // A new row source and report are made for each format, so each export reads the rows from
        // the start.
        SqlRowSource source(database,
                            QStringLiteral("SELECT * FROM MAS_STORETYPE ORDER BY M_CODE"));
        ReportDocument report(layout, source, values);
        const QString file = dir.filePath(QStringLiteral("listing.") + reportFormatName(format));
        NullProgress progress;
        QElapsedTimer clock;
        clock.start();
        const ReportOutcome outcome = exportReport(report, format, file, progress);
        const double seconds = clock.elapsed() / 1000.0;
        if (!outcome.done()) {
            std::fprintf(stderr, "%s\n", qPrintable(outcome.errorText));
            return 1;
        }
        // Rows per second is `rows / seconds`, and the file size is integer kilobytes.
        std::printf("%-6s %8d %10.2f %12.0f %14ld %10lld\n", qPrintable(reportFormatName(format)),
                    outcome.pageCount, seconds, rows / seconds, peakMemoryKilobytes(),
                    QFileInfo(file).size() / 1024);
    }
    return 0;
}
