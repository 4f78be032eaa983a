// Renders one stock listing of a store as the listing dialog and the command line do, and
// measures it against the floor. Usage:
//   bench_stocklisting --home DIR --document "Stock With Price" --format pdf|csv|xlsx
//   bench_stocklisting --home DIR --floor pdf|csv
// on a store made by `quorvel-office-cli init --home DIR --demo --items 1000000`. One case a run,
// so that the peak memory printed is that case's. For a document it prints the time to lay out
// the first page (what a preview that paginates lazily shows first), the full export with rows
// per second, wall and CPU time, and the peak memory. A CSV or XLSX export of "Stock With Price"
// is followed in the same run by its floor, the sqlite3 shell printing the same join as CSV
// (wall and CPU time of the shell), and the ratios. --floor pdf draws the "Stock With Price"
// pages in one pass from one join of the same columns with a bare QPdfWriter; --floor csv prints
// the shell's command line.
#include "core/Progress.h"
#include "data/DatabaseConnection.h"
#include "data/report/ListingSettings.h"
#include "data/report/ReportDocument.h"
#include "data/report/ReportExport.h"
#include "data/report/ReportLayoutJson.h"
#include "stock/listing/StockListingMaster.h"

#include "BenchTiming.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

// The columns "Stock With Price" prints, as one join: the floor's statement.
const char *const kJoin =
    "SELECT S.M_PLUCODE, S.M_DESC, S.M_BARCODE, S.M_ALU, S.M_UNITCOST, S.M_ORDERCOST, S.M_SHELF, "
    "S.M_SALES_TAX, P.M_LEVEL, P.M_QTY, P.M_OFQTY, P.M_PRICE, P.M_PROFIT, P.M_MARKUP, "
    "P.M_MARKDOWN, P.M_SALES_TAX, P.M_QTY * S.M_UNITCOST FROM MAS_STOCK S LEFT JOIN "
    "MAS_STOCK_PRICE P ON "
    "P.M_PLULINKID = S.M_PLULINKID ORDER BY S.M_PLUCODE, S.M_DESC, P.M_LEVEL, P.M_QTY, "
    "P.M_OFQTY";

// A bare one-pass PDF of the join with the same pages: title, company and sort lines, the two
// lines of column captions and the footer on every page, an item line when the item changes, a
// price line per row, numbers to two or three places. The least any engine must do for them.
int floorPdf(const QSqlDatabase &database, const QString &file) {
    QElapsedTimer clock;
    clock.start();
    QPdfWriter writer(file);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(),
                                     QPageLayout::Millimeter));
    QPainter painter(&writer);
    const double dpmm = writer.logicalDpiX() / 25.4;
    const QFont plain(QStringLiteral("DejaVu Sans"), 8);
    QFont bold = plain;
    bold.setBold(true);
    QFont title = bold;
    title.setPointSize(14);
    const int widths[] = {30, 75, 32, 28, 22, 22, 20, 18};
    const int priceWidths[] = {20, 20, 20, 24, 24, 22, 24, 18, 24};
    const int itemDecimals[] = {-1, -1, -1, -1, 2, 2, -1, -1};
    const int priceDecimals[] = {-1, 3, 3, 2, 2, 2, 2, -1, 2};
    auto text = [&](double x, double y, double w, const QString &value, int flags) {
        painter.drawText(QRectF((10 + x) * dpmm, (10 + y) * dpmm, w * dpmm, 5 * dpmm),
                         flags | Qt::AlignVCenter, value);
    };
    auto rule = [&](double y) {
        painter.drawLine(QPointF(10 * dpmm, (10 + y) * dpmm), QPointF(287 * dpmm, (10 + y) * dpmm));
    };
    int pages = 1;
    auto furniture = [&] {
        painter.setFont(title);
        text(0, 0, 277, QStringLiteral("Stock Listing With Price"), Qt::AlignHCenter);
        painter.setFont(bold);
        text(0, 9, 277, QStringLiteral("Bench Trading"), Qt::AlignHCenter);
        painter.setFont(plain);
        text(0, 16, 90, QStringLiteral("Stock Sort By : Plu Code"), Qt::AlignLeft);
        painter.setFont(bold);
        rule(22.5);
        double x = 0;
        for (int c = 0; c < 8; ++c, x += widths[c - 1])
            text(x, 23.5, widths[c] - 1, QStringLiteral("CAPTION %1").arg(c), Qt::AlignLeft);
        x = 30;
        for (int c = 0; c < 9; ++c, x += priceWidths[c - 1])
            text(x, 28.5, priceWidths[c] - 1, QStringLiteral("PRICE %1").arg(c), Qt::AlignRight);
        rule(34);
        painter.setFont(plain);
        rule(187);
        text(0, 188, 92, QDateTime::currentDateTime().toString(), Qt::AlignLeft);
        text(92, 188, 92, QStringLiteral("Page %1 of ?").arg(pages), Qt::AlignHCenter);
        text(185, 188, 92, QStringLiteral("* [ BENCH ] Bench *"), Qt::AlignRight);
        painter.setFont(plain);
    };
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.exec(QString::fromLatin1(kJoin));
    double y = 35 + 31; // the first page holds the criteria box as well
    qint64 rows = 0;
    QVariant lastItem;
    furniture();
    auto line = [&](int first, int count, const int *columnWidths, const int *decimals, double x,
                    double height) {
        if (y + height > 182) {
            writer.newPage();
            ++pages;
            furniture();
            y = 35;
        }
        for (int c = 0; c < count; ++c) {
            const QVariant value = query.value(first + c);
            text(x, y, columnWidths[c] - 1,
                 decimals[c] < 0 ? value.toString().trimmed()
                                 : QString::number(value.toDouble(), 'f', decimals[c]),
                 decimals[c] < 0 ? Qt::AlignLeft : Qt::AlignRight);
            x += columnWidths[c];
        }
        y += height;
    };
    while (query.next()) {
        ++rows;
        if (query.value(0) != lastItem) {
            lastItem = query.value(0);
            line(0, 8, widths, itemDecimals, 0, 5);
        }
        if (!query.value(8).isNull())
            line(8, 9, priceWidths, priceDecimals, 30, 4.5);
    }
    painter.end();
    const double seconds = clock.elapsed() / 1000.0;
    std::printf("floor pdf: %d pages, %lld rows, %.2f s, %.0f rows/s, peak %ld KB\n", pages, rows,
                seconds, rows / seconds, BenchTiming::maxRssKb());
    return 0;
}

// User and system time of this process (self) or of its waited-for children, in seconds.
double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    auto seconds = [](const timeval &time) { return time.tv_sec + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Timing {
    double wall = 0;
    double cpu = 0;
};

// The sqlite3 shell printing the join as CSV to nowhere: the least a CSV of these rows takes.
std::optional<Timing> floorCsv(const QString &home) {
    QProcess shell;
    shell.setStandardOutputFile(QProcess::nullDevice());
    const double cpuBefore = cpuSeconds(RUSAGE_CHILDREN);
    QElapsedTimer clock;
    clock.start();
    shell.start(QStringLiteral("sqlite3"),
                {QStringLiteral("-csv"), home + QStringLiteral("/Data/QuorApp.db"),
                 QString::fromLatin1(kJoin)});
    if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
        return std::nullopt;
    return Timing{clock.elapsed() / 1000.0, cpuSeconds(RUSAGE_CHILDREN) - cpuBefore};
}

} // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions(
        {{QStringLiteral("home"), QStringLiteral("store"), QStringLiteral("DIR")},
         {QStringLiteral("document"), QStringLiteral("listing"), QStringLiteral("D")},
         {QStringLiteral("format"), QStringLiteral("pdf, csv, xlsx"), QStringLiteral("F")},
         {QStringLiteral("floor"), QStringLiteral("pdf or csv"), QStringLiteral("F")}});
    parser.process(app);
    const QString home = parser.value(QStringLiteral("home"));
    DatabaseConnection connection(QStringLiteral("CoBenchListingDB"), DatabaseAlias::QuorApp,
                                  DatabaseSettings::installed(home));
    if (!connection.isOpen()) {
        std::fprintf(stderr, "%s\n", qPrintable(connection.errorText()));
        return 1;
    }
    QTemporaryDir dir;
    const QString floor = parser.value(QStringLiteral("floor"));
    if (floor == QLatin1String("pdf"))
        return floorPdf(connection.database(), dir.filePath(QStringLiteral("floor.pdf")));
    if (floor == QLatin1String("csv")) {
        std::printf("sqlite3 -csv %s/Data/QuorApp.db \"%s\" > /dev/null\n", qPrintable(home),
                    kJoin);
        return 0;
    }

    const std::optional<StockListingKind> kind =
        StockListings::kindOf(parser.value(QStringLiteral("document")));
    const std::optional<ReportFormat> format =
        reportFormatFromName(parser.value(QStringLiteral("format")));
    if (!kind || !format) {
        std::fprintf(stderr, "%s", qPrintable(parser.helpText()));
        return 2;
    }
    StockListingMaster master(connection.database(), {*kind, {}, StockSortBy::PluCode, {}});
    ListingSettings settings;
    settings.programFolder = dir.path();
    settings.listingFolder = dir.path();
    settings.pictures = {{QStringLiteral("QTY_PICTURE"), QStringLiteral("0.000")},
                         {QStringLiteral("AMT_PICTURE"), QStringLiteral("0.00")},
                         {QStringLiteral("COS_PICTURE"), QStringLiteral("0.00")},
                         {QStringLiteral("RAT_PICTURE"), QStringLiteral("0.00")}};
    ReportLayout layout;
    QString errorText;
    if (!ReportLayoutJson::load(master.document().builtInLayout(), &layout, &errorText)) {
        std::fprintf(stderr, "%s\n", qPrintable(errorText));
        return 1;
    }
    const ReportValues values = settings.reportValues(QStringLiteral("* [ BENCH ] Bench *"), {});
    const long before = BenchTiming::maxRssKb();

    {
        QElapsedTimer clock;
        clock.start();
        const ListingRowSet rows = master.listingRowsFor(layout);
        ReportDocument report(layout, *rows.rows, values);
        report.setChildRows(rows.children);
        if (!report.page(1, &errorText)) {
            std::fprintf(stderr, "%s\n", qPrintable(errorText));
            return 1;
        }
        std::printf("%s: first page laid out in %.3f s\n",
                    qPrintable(master.document().templateName), clock.elapsed() / 1000.0);
    }
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = cpuSeconds(RUSAGE_SELF);
    const ListingRowSet rows = master.listingRowsFor(layout);
    ReportDocument report(layout, *rows.rows, values);
    report.setChildRows(rows.children);
    const QString file = dir.filePath(QStringLiteral("listing.") + reportFormatName(*format));
    NullProgress progress;
    if (*format == ReportFormat::Pdf) {
        if (!report.paginate(progress).done())
            return 1;
        std::printf("pages counted in %.2f s\n", clock.elapsed() / 1000.0);
    }
    const ReportOutcome outcome = exportReport(report, *format, file, progress);
    const Timing export_{clock.elapsed() / 1000.0, cpuSeconds(RUSAGE_SELF) - cpuBefore};
    if (!outcome.done()) {
        std::fprintf(stderr, "%s\n", qPrintable(outcome.errorText));
        return 1;
    }
    std::printf("%s %s: %d pages, %lld items, %.2f s (CPU %.2f s), %.0f items/s, %lld KB, "
                "peak %ld KB (%ld KB before)\n",
                qPrintable(master.document().templateName), qPrintable(reportFormatName(*format)),
                outcome.pageCount, outcome.rowCount, export_.wall, export_.cpu,
                outcome.rowCount / export_.wall, QFileInfo(file).size() / 1024,
                BenchTiming::maxRssKb(), before);
    const bool dataFile = *format == ReportFormat::Csv || *format == ReportFormat::Xlsx;
    if (!dataFile || *kind != StockListingKind::WithPrice)
        return 0;
    const std::optional<Timing> shell = floorCsv(home);
    if (!shell) {
        std::fprintf(stderr, "sqlite3 -csv failed\n");
        return 1;
    }
    std::printf("floor sqlite3 -csv: %.2f s (CPU %.2f s); %s / floor: %.2fx wall, %.2fx CPU\n",
                shell->wall, shell->cpu, qPrintable(reportFormatName(*format)),
                export_.wall / shell->wall, export_.cpu / shell->cpu);
    return 0;
}
