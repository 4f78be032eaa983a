/*
 * Tests the report engine: formatting of single values, breaking rows into pages of placed bands,
 * group bands that break on a field, child (sub-detail) rows with their totals, and export to PDF,
 * CSV, HTML, XLSX and PNG. Most tests follow one path. A ReportFixture of n rows supplies a row
 * source, and a ReportDocument is built from a layout (usually the built-in Store Type layout,
 * sometimes with extra bands), that source and fixed report values. The document is then
 * paginated, read page by page or exported, and the result is inspected. The helpers in the
 * anonymous namespace build the layouts, list the band kinds on a page, paint a band's texts, and
 * read XLSX sheets back through the external unzip tool.
 */
#include "data/report/ReportFixture.h"

#include "core/Progress.h"
#include "data/report/ReportBandFit.h"
#include "data/report/ReportDocument.h"
#include "data/report/ReportExport.h"
#include "data/report/ReportValueFormat.h"
#include "data/report/XlsxReportWriter.h"
#include "support/PdfText.h"
#include "support/StoppingProgress.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// The company line, user label and print time are fixed so that page texts can be compared
// literally. For example, the print time shows as "05/03/2024 14:07:09" on every PDF page.
ReportValues fixedValues() {
    ReportValues values;
    values.companyLine = QStringLiteral("Quorvel Trading 123-X");
    values.userLabel = QStringLiteral("* [ ADMIN ] Alice *");
    values.printedAt = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    return values;
}

// Runs "unzip -p", which writes one member of the archive to standard output. If unzip is missing
// or fails, the result is empty and the caller's checks on the sheet fail.
QByteArray unzipped(const QString &archive, const QString &member) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    // waitForFinished without an argument waits at most Qt's default of 30 seconds.
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
}

// The kinds of the bands on a page, in the order they were placed.
QList<ReportBandKind> bandKinds(const ReportLayout &layout, const ReportPageContent &page) {
    QList<ReportBandKind> kinds;
    // placed.band is an index into layout.bands, so the kind is looked up in the layout, not
    // stored on the page.
    for (const PlacedBand &placed : page.bands)
        kinds.append(layout.bands.at(placed.band).kind);
    return kinds;
}

// The Store Type listing grouped by the fixture's region, with group header and footer and a
// summary at the end.
ReportLayout regionGroupLayout() {
    // Each band is inserted at insertPosition for its kind, so the new group and summary bands
    // land among the Store Type bands in their proper place.
    ReportLayout layout = ReportFixture::builtInLayout(QStringLiteral("Store Type"));
    ReportItem regionField;
    regionField.kind = ReportItemKind::Field;
    regionField.field = QStringLiteral("m_region"); // names match in any case
    regionField.rect = QRectF(0, 0, 40, 5);
    // The header and the footer both break on "M_REGION", while their item names the field in
    // lower case. Both print the region.
    layout.bands.insert(
        layout.insertPosition(ReportBandKind::GroupHeader),
        {ReportBandKind::GroupHeader, 6, QStringLiteral("M_REGION"), {regionField}});
    layout.bands.insert(
        layout.insertPosition(ReportBandKind::GroupFooter),
        {ReportBandKind::GroupFooter, 6, QStringLiteral("M_REGION"), {regionField}});
    // The summary band starts with no items and no group field. pricedLayout later adds totals to
    // it.
    layout.bands.insert(layout.insertPosition(ReportBandKind::Summary),
                        {ReportBandKind::Summary, 6, {}, {}});
    return layout;
}

// The item is a 25 x 5 mm box at x and top 0. aggregateSource names a child row set, such as
// "PRICES", when the aggregate runs over that set's rows instead of the main rows.
ReportItem fieldItem(const QString &field, double x,
                     ReportAggregate aggregate = ReportAggregate::None,
                     const QString &aggregateSource = {}) {
    ReportItem item;
    item.kind = ReportItemKind::Field;
    item.field = field;
    item.aggregate = aggregate;
    item.aggregateSource = aggregateSource;
    item.rect = QRectF(x, 0, 25, 5);
    return item;
}

// Store Type rows grouped by region, each with its price rows under it: a count and sum of the
// prices under each row, the region's total amount and price count, and the report's.
ReportLayout pricedLayout() {
    // Starts from the region-grouped layout, which already has a group header, a group footer and
    // a summary band.
    ReportLayout layout = regionGroupLayout();
    const QString prices = QStringLiteral("PRICES");
    using A = ReportAggregate;
    // For a kind that already has a band which is not a sub band (the group footer and the summary
    // here), the items are added to that band. Any other band, including each SubDetail and
    // SubFooter, is inserted as a new band of height 5 with `source` as its child row set.
    auto add = [&](ReportBandKind kind, QList<ReportItem> items, const QString &source = {}) {
        ReportBand band{kind, 5, {}, items, false, source};
        // A new group footer would otherwise have no group field. It is given M_REGION so that it
        // breaks like the one regionGroupLayout made.
        if (kind == ReportBandKind::GroupFooter)
            band.groupField = QStringLiteral("M_REGION");
        const int existing = layout.bandIndex(kind);
        if (existing >= 0 && !band.isSubBand())
            layout.bands[existing].items += items;
        else
            layout.bands.insert(layout.insertPosition(kind), band);
    };
    // Prints one line per price row of the current parent: the level at x 20 and the price at x
    // 50.
    add(ReportBandKind::SubDetail,
        {fieldItem(QStringLiteral("M_LEVEL"), 20), fieldItem(QStringLiteral("M_PRICE"), 50)},
        prices);
    // After a parent's price rows, this prints their count and sum. For a row with prices 3 and 4
    // it prints "2|7".
    add(ReportBandKind::SubFooter,
        {fieldItem(QStringLiteral("M_PRICE"), 20, A::Count),
         fieldItem(QStringLiteral("M_PRICE"), 50, A::Sum)},
        prices);
    // Added to the region footer beside its region field. It sums the main rows' M_AMOUNT and
    // counts the PRICES rows under the region's rows.
    add(ReportBandKind::GroupFooter, {fieldItem(QStringLiteral("M_AMOUNT"), 50, A::Sum),
                                      fieldItem(QStringLiteral("M_PRICE"), 80, A::Count, prices)});
    // Added to the empty summary: the count and sum of M_AMOUNT over all rows, and the highest
    // price over every PRICES row.
    add(ReportBandKind::Summary, {fieldItem(QStringLiteral("M_AMOUNT"), 20, A::Count),
                                  fieldItem(QStringLiteral("M_AMOUNT"), 50, A::Sum),
                                  fieldItem(QStringLiteral("M_PRICE"), 80, A::Maximum, prices)});
    return layout;
}

// Every text a band prints, left to right.
QStringList bandTexts(const ReportDocument &report, const ReportBindings &bindings,
                      const PlacedBand &placed) {
    // A fresh painter is built for each call from the report's layout and values and the bindings
    // given.
    const ReportPagePainter painter(report.layout(), bindings, report.values());
    QStringList texts;
    const ReportBand &band = report.layout().bands.at(placed.band);
    for (int i = 0; i < band.items.size(); ++i) {
        // Items that print no text are skipped, so the list holds only printed texts, in the
        // band's item order.
        if (band.items.at(i).printsText())
            texts.append(painter.itemText(placed.band, i, placed.values, 1, 1, placed.repeated));
    }
    return texts;
}

// The cells of a sheet as "row:column=value", placed as the format places them: by their
// reference, or after the cell before when they have none.
QStringList sheetCells(const QByteArray &sheet) {
    // Rows and columns start from 0. A row element resets the column, so a first cell without a
    // reference lands in column 1.
    QStringList cells;
    QXmlStreamReader xml(sheet);
    int row = 0;
    int column = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"row") {
            // The row number is taken as written in the row's r attribute, for example 3 for
            // r="3".
            row = xml.attributes().value(QLatin1String("r")).toInt();
            column = 0;
        } else if (xml.name() == u"c") {
            const QStringView reference = xml.attributes().value(QLatin1String("r"));
            if (reference.isEmpty()) {
                ++column;
            } else {
                column = 0;
                // Only the letters of a reference count, in base 26 with A = 1. "B12" gives 2, and
                // "AB7" gives 1 * 26 + 2 = 28.
                for (QChar ch : reference) {
                    if (ch.isLetter())
                        column = column * 26 + (ch.unicode() - u'A' + 1);
                }
            }
        } else if (xml.name() == u"t" || xml.name() == u"v") {
            cells.append(
                QStringLiteral("%1:%2=%3").arg(row).arg(column).arg(xml.readElementText()));
        }
    }
    // A parse error is added as a last entry, so a comparison of the list fails and shows the
    // error.
    if (xml.hasError())
        cells.append(xml.errorString());
    return cells;
}

} // namespace

class TestReportEngine : public QObject {
    Q_OBJECT

private slots:
    void valueFormats_data();
    void valueFormats();
    void pagination_data();
    void pagination();
    void pdfPagesCarryTheirTexts();
    void groupsBreakOnFieldChange();
    void countedPagesAreTheGroupedPagesDrawn();
    void dataExports_data();
    void dataExports();
    void xlsxHoldsTheRows();
    void xlsxGoesOnInANextSheet();
    void xlsxCellsKeepTheirColumns();
    void pngPagesOnePerPage();
    void cancelledExportLeavesNoFile_data();
    void cancelledExportLeavesNoFile();
    void unreadableRowsFail();
    void subDetailRowsAndTotals();
    void subDetailRowsExportFlat_data();
    void subDetailRowsExportFlat();
    void onePassLeavesAStoppedParentsRowsBehind();
    void groupHeadersRepeatOnPagesTheGroupContinues();
    void carriedSubDetailRowsFollowTheirLine();
    void blankCriteriaBandIsLeftOut_data();
    void blankCriteriaBandIsLeftOut();
    void textsTheirBoxesCutAreFound_data();
    void textsTheirBoxesCutAreFound();
    void fieldsOfSeveralLinesGrowTheirBand_data();
    void fieldsOfSeveralLinesGrowTheirBand();
    void itemsUnderAGrowingFieldMoveDown();

private:
    QTemporaryDir m_dir;
};

// Each case gives a value, a format picture and the text expected. Trailing spaces of a
// fixed-width code are dropped. A number is rounded to the picture, as in 1234.565 becoming
// "1,234.57". A number held as text is parsed before formatting. A date-time without a format
// shows seconds, or the date alone at midnight. A null value gives an empty string whatever the
// picture.
void TestReportEngine::valueFormats_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    QTest::newRow("fixed-width code")
        << QVariant(QStringLiteral("AB    ")) << QString() << QStringLiteral("AB");
    QTest::newRow("number picture")
        << QVariant(1234.565) << QStringLiteral("#,##0.00") << QStringLiteral("1,234.57");
    QTest::newRow("number stored as text")
        << QVariant(QStringLiteral("7.5")) << QStringLiteral("0.000") << QStringLiteral("7.500");
    QTest::newRow("date-time, no format") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)))
                                          << QString() << QStringLiteral("05/03/2024 14:07:09");
    QTest::newRow("midnight shows the date") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0)))
                                             << QString() << QStringLiteral("05/03/2024");
    QTest::newRow("date picture on stored text")
        << QVariant(QStringLiteral("2024-03-05T14:07:09")) << QStringLiteral("DD/MM/YYYY hh:mm")
        << QStringLiteral("05/03/2024 14:07");
    QTest::newRow("null") << QVariant() << QStringLiteral("#,##0.00") << QString();
}

void TestReportEngine::valueFormats() {
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QCOMPARE(formatReportValue(value, format), shown);
}

// A page whose body holds exactly fifty detail bands: 277 mm inside the margins of A4, less a
// 17 mm page header (and the given extra) and a 10 mm page footer, leaves 250 mm for bands of
// 5 mm.
ReportLayout exactlyFilledLayout(double headerExtra) {
    // With headerExtra 0 the body is exactly 250 mm, room for fifty 5 mm detail bands. Any
    // positive extra takes from the body.
    ReportLayout layout;
    layout.bands = {{ReportBandKind::PageHeader, 17 + headerExtra, {}, {}},
                    {ReportBandKind::Detail, 5, {}, {fieldItem(QStringLiteral("M_CODE"), 0)}},
                    {ReportBandKind::PageFooter, 10, {}, {}}};
    return layout;
}

void TestReportEngine::pagination_data() {
    // Store Type: 277 mm of content less the 17 mm header, 8 mm column titles and 8 mm footer
    // leaves room for 48 detail bands of 5 mm, with 4 mm to spare.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    QTest::addColumn<double>("headerExtra"); // negative: the Store Type layout
    QTest::addColumn<int>("detailsOnLast");
    // Even with no rows the report has one page, holding no detail band.
    QTest::newRow("no rows") << 0 << 1 << -1.0 << 0;
    QTest::newRow("one row") << 1 << 1 << -1.0 << 1;
    QTest::newRow("a full page") << 48 << 1 << -1.0 << 48;
    QTest::newRow("one more") << 49 << 2 << -1.0 << 1;
    // At 48 bands a page, 100 rows give 48 + 48 + 4: three pages with 4 on the last.
    QTest::newRow("three pages") << 100 << 3 << -1.0 << 4;
    // One typographic point is 25.4 / 72 mm, about 0.353 mm.
    const double point = 25.4 / 72;
    QTest::newRow("bands exactly filling the body stay") << 50 << 1 << 0.0 << 50;
    QTest::newRow("one band more moves on") << 51 << 2 << 0.0 << 1;
    // 100 rows at 50 a page fill exactly two pages. No empty third page may follow.
    QTest::newRow("two pages exactly filled") << 100 << 2 << 0.0 << 50;
    // A header one point taller leaves about 249.65 mm of body. Only 49 bands fit, so the 50th
    // goes alone onto page 2.
    QTest::newRow("one point less of body moves the last band on") << 50 << 2 << point << 1;
}

void TestReportEngine::pagination() {
    QFETCH(int, rows);
    QFETCH(int, pages);
    QFETCH(double, headerExtra);
    QFETCH(int, detailsOnLast);
    ReportFixture fixture(rows);
    const auto source = fixture.rows();
    // A negative headerExtra selects the built-in Store Type layout, and any other value selects
    // exactlyFilledLayout.
    ReportDocument report(headerExtra < 0
                              ? ReportFixture::builtInLayout(QStringLiteral("Store Type"))
                              : exactlyFilledLayout(headerExtra),
                          *source, fixedValues());
    NullProgress progress;
    const ReportOutcome outcome = report.paginate(progress);
    QVERIFY2(outcome.done(), qPrintable(outcome.errorText));
    QCOMPARE(report.pageCount(), pages);
    QCOMPARE(report.rowCount(), rows);

    QString errorText;
    // Pages are numbered from 1. page() fills errorText and returns no value when it cannot give
    // the page, as it does for pages + 1.
    const std::optional<ReportPageContent> last = report.page(pages, &errorText);
    QVERIFY2(last, qPrintable(errorText));
    QCOMPARE(last->number, pages);
    // Only the detail bands on the last page are counted. This is the remainder after the full
    // pages before it.
    QCOMPARE(bandKinds(report.layout(), *last).count(ReportBandKind::Detail), detailsOnLast);
    // The footer sits at the foot of the page whatever the body holds.
    QCOMPARE(bandKinds(report.layout(), *last).last(), ReportBandKind::PageFooter);
    QVERIFY(!report.page(pages + 1, &errorText));
}

void TestReportEngine::pdfPagesCarryTheirTexts() {
    // 100 rows make three pages: rows 1 to 48, 49 to 96, and 97 to 100.
    ReportFixture fixture(100);
    const auto source = fixture.rows();
    ReportDocument report(ReportFixture::builtInLayout(QStringLiteral("Store Type")), *source,
                          fixedValues());
    const QString file = m_dir.filePath(QStringLiteral("storetype.pdf"));
    NullProgress progress;
    const ReportOutcome outcome = exportReport(report, ReportFormat::Pdf, file, progress);
    QVERIFY2(outcome.done(), qPrintable(outcome.errorText));
    QCOMPARE(outcome.pageCount, 3);

    const QStringList pages = pdfPages(file);
    QCOMPARE(pages.size(), 3);
    for (int n = 1; n <= 3; ++n) {
        const QString &page = pages.at(n - 1);
        // The title, company line, column captions, print time, user label and the page's own
        // "Page n of 3" must appear on every page, not only the first.
        for (const QString &text :
             {QStringLiteral("Store Type Listing"), QStringLiteral("Quorvel Trading 123-X"),
              QStringLiteral("CODE"), QStringLiteral("DESCRIPTION"),
              QStringLiteral("OTHER DESCRIPTION"), QStringLiteral("05/03/2024 14:07:09"),
              QStringLiteral("* [ ADMIN ] Alice *"), QStringLiteral("Page %1 of 3").arg(n)})
            QVERIFY2(page.contains(text),
                     qPrintable(QStringLiteral("page %1: %2").arg(n).arg(text)));
    }
    // These checks confirm the page break falls between rows 48 and 49. ReportFixture::code gives
    // a row's code, such as C00001 for row 1.
    QVERIFY(pages.at(0).contains(ReportFixture::code(1)));
    QVERIFY(pages.at(0).contains(ReportFixture::code(48)));
    QVERIFY(!pages.at(0).contains(ReportFixture::code(49)));
    QVERIFY(pages.at(1).contains(ReportFixture::code(49)));
    QVERIFY(pages.at(2).contains(QStringLiteral("Description 100")));
}

void TestReportEngine::groupsBreakOnFieldChange() {
    ReportFixture fixture(11); // regions R0 (rows 1-9), R1 (rows 10-11)
    const auto source = fixture.rows();
    ReportDocument report(regionGroupLayout(), *source, fixedValues());
    NullProgress progress;
    QVERIFY(report.paginate(progress).done());
    QCOMPARE(report.pageCount(), 1);
    QString errorText;
    const std::optional<ReportPageContent> page = report.page(1, &errorText);
    QVERIFY2(page, qPrintable(errorText));

    using K = ReportBandKind;
    // On one page: page header, column header, the R0 header, 9 details, the R0 footer, the R1
    // header, 2 details, the R1 footer, the summary and the page footer. That is 19 bands.
    QList<K> expected{K::PageHeader, K::ColumnHeader, K::GroupHeader};
    expected += QList<K>(9, K::Detail);
    expected += {K::GroupFooter, K::GroupHeader, K::Detail,    K::Detail,
                 K::GroupFooter, K::Summary,     K::PageFooter};
    QCOMPARE(bandKinds(report.layout(), *page), expected);

    // A footer prints the last row of its group, the next header the first row of the next.
    const ReportPagePainter painter(
        report.layout(), ReportBindings(report.layout(), source->fields()), report.values());
    // Indices 0 to 2 are the page, column and group headers, and 3 to 11 are R0's nine details.
    // Index 12 is therefore R0's footer and index 13 is R1's header.
    const PlacedBand &firstFooter = page->bands.at(12);
    const PlacedBand &secondHeader = page->bands.at(13);
    // Item 0 of both bands is the region field added by regionGroupLayout.
    QCOMPARE(painter.itemText(firstFooter.band, 0, firstFooter.values, 1, 1), QStringLiteral("R0"));
    QCOMPARE(painter.itemText(secondHeader.band, 0, secondHeader.values, 1, 1),
             QStringLiteral("R1"));
}

// "Page n of m": the counting pass must find the pages the drawing passes produce.
void TestReportEngine::countedPagesAreTheGroupedPagesDrawn() {
    // 300 rows spread the groups over more than one page. If the counting pass and the drawing
    // passes disagreed, the summary would be missing from the page counted as last, or a page
    // beyond the count would exist.
    ReportFixture fixture(300);
    const auto source = fixture.rows();
    ReportDocument report(regionGroupLayout(), *source, fixedValues());
    NullProgress progress;
    QVERIFY(report.paginate(progress).done());
    QVERIFY(report.pageCount() > 1);
    QString errorText;
    const std::optional<ReportPageContent> last = report.page(report.pageCount(), &errorText);
    QVERIFY2(last, qPrintable(errorText));
    QVERIFY(bandKinds(report.layout(), *last).contains(ReportBandKind::Summary));
    QVERIFY(!report.page(report.pageCount() + 1, &errorText));
}

void TestReportEngine::dataExports_data() {
    QTest::addColumn<ReportFormat>("format");
    QTest::addColumn<QStringList>("expected");
    // The CSV header comes from the column captions. A field holding a comma or quotes is enclosed
    // in quotes, with each inner quote doubled: Other, "1" becomes "Other, ""1""". Lines end in
    // CRLF.
    QTest::newRow("csv") << ReportFormat::Csv
                         << QStringList{
                                QStringLiteral("CODE,DESCRIPTION,OTHER DESCRIPTION\r\n"
                                               "C00001,Description 1,\"Other, \"\"1\"\"\"\r\n"
                                               "C00002,Description 2,\"Other, \"\"2\"\"\"\r\n")};
    // The HTML parts are the title, the company line, the caption cells, and a data row whose
    // quotes are written as &quot;.
    QTest::newRow("html") << ReportFormat::Html
                          << QStringList{QStringLiteral("<h1>Store Type Listing</h1>"),
                                         QStringLiteral("<p>Quorvel Trading 123-X</p>"),
                                         QStringLiteral("<th>CODE</th><th>DESCRIPTION</th>"),
                                         QStringLiteral("<td>C00002</td><td>Description 2</td>"
                                                        "<td>Other, &quot;2&quot;</td>")};
}

void TestReportEngine::dataExports() {
    QFETCH(ReportFormat, format);
    QFETCH(QStringList, expected);
    ReportFixture fixture(2);
    const auto source = fixture.rows();
    ReportDocument report(ReportFixture::builtInLayout(QStringLiteral("Store Type")), *source,
                          fixedValues());
    // The file's extension is the format's name, so each format writes its own file in the shared
    // directory.
    const QString file = m_dir.filePath(QStringLiteral("data.") + reportFormatName(format));
    NullProgress progress;
    const ReportOutcome outcome = exportReport(report, format, file, progress);
    QVERIFY2(outcome.done(), qPrintable(outcome.errorText));
    QCOMPARE(outcome.rowCount, 2);

    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    // Only CSV is compared whole. For HTML, just the listed parts must occur in the text.
    if (format == ReportFormat::Csv)
        QCOMPARE(text, expected.first());
    for (const QString &part : expected)
        QVERIFY2(text.contains(part), qPrintable(part));
}

void TestReportEngine::xlsxHoldsTheRows() {
    ReportLayout layout = ReportFixture::builtInLayout(QStringLiteral("Store Type"));
    ReportItem amount;
    amount.kind = ReportItemKind::Field;
    amount.field = QStringLiteral("M_AMOUNT");
    amount.format = QStringLiteral("#,##0.00");
    // The amount is placed at x 170, to the right of the layout's own detail items, with a number
    // picture.
    amount.rect = QRectF(170, 0, 20, 5);
    layout.bands[layout.bandIndex(ReportBandKind::Detail)].items.append(amount);

    ReportFixture fixture(3);
    const auto source = fixture.rows();
    ReportDocument report(layout, *source, fixedValues());
    const QString file = m_dir.filePath(QStringLiteral("rows.xlsx"));
    NullProgress progress;
    const ReportOutcome outcome = exportReport(report, ReportFormat::Xlsx, file, progress);
    QVERIFY2(outcome.done(), qPrintable(outcome.errorText));
    // When the export is done, no file named with a ".part" suffix may remain beside the output.
    QVERIFY(!QFile::exists(file + QStringLiteral(".part")));

    const QByteArray sheet = unzipped(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    QVERIFY2(sheet.contains("<t>CODE</t>"), sheet.constData());
    QVERIFY(sheet.contains("C00003"));
    QVERIFY(sheet.contains("Description 3"));
    // Row 3's amount is 1.5 * 3 = 4.5. It is written as a number cell, not as the "4.50" its
    // picture would print.
    QVERIFY(sheet.contains("<v>4.5</v>")); // the amount stays a number
}

// More rows than a sheet holds go on in a second sheet, under the captions again.
void TestReportEngine::xlsxGoesOnInANextSheet() {
    ReportFixture fixture(3);
    const auto source = fixture.rows();
    ReportDocument report(ReportFixture::builtInLayout(QStringLiteral("Store Type")), *source,
                          fixedValues());
    const QString file = m_dir.filePath(QStringLiteral("sheets.xlsx"));
    XlsxReportWriter writer(file, 3); // the caption row and two rows a sheet
    NullProgress progress;
    // writeData sends the rows straight to this writer, which has a three-row sheet limit, instead
    // of exportReport's default writer.
    const ReportOutcome outcome = report.writeData(writer, progress);
    QVERIFY2(outcome.done(), qPrintable(outcome.errorText));
    const QByteArray first = unzipped(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QByteArray second = unzipped(file, QStringLiteral("xl/worksheets/sheet2.xml"));
    // The first sheet holds the captions and C00001 and C00002. The second holds the captions
    // again and C00003.
    QCOMPARE(first.count("<row "), 3);
    QCOMPARE(second.count("<row "), 2);
    QVERIFY(second.contains("OTHER DESCRIPTION"));
    QVERIFY(second.contains("C00003"));
    QVERIFY(!first.contains("C00003"));
}

// Every cell is read back in its column with its text as written: a cell after one left empty
// names its place, texts hold XML's special characters, spaces at their ends and letters beyond
// ASCII, numbers stay numbers.
void TestReportEngine::xlsxCellsKeepTheirColumns() {
    const QString file = m_dir.filePath(QStringLiteral("cells.xlsx"));
    XlsxReportWriter writer(file);
    // The empty first argument is passed as is, and the four captions follow it. The third caption
    // is blank and produces no cell, so "Price" is read back at 1:4.
    QVERIFY(writer.begin(
        {}, {QStringLiteral("Code"), QStringLiteral("Name"), QString(), QStringLiteral("Price")}));
    // Each cell gives its text and an optional number. Where a number is given, it is what the
    // cell holds, so "2.50" with 2.5 reads back as 2.5. A cell with neither is left out.
    QVERIFY(writer.writeRow({{QStringLiteral("Fish & <Chips>"), {}},
                             {QString(), {}},
                             {QStringLiteral("2.50"), 2.5},
                             {QStringLiteral(" Caf\u00e9 \u00dcml "), {}}}));
    // The bell character cannot appear in XML as it stands and is written as the escape _x0007_.
    // The tiny number keeps its value and reads back as -1e-07.
    QVERIFY(writer.writeRow({{QString(), {}},
                             {QStringLiteral("bell\u0007\"q\""), {}},
                             {QString(), {}},
                             {QString(), -0.0000001}}));
    QVERIFY2(writer.finish(), qPrintable(writer.errorText()));
    QCOMPARE(sheetCells(unzipped(file, QStringLiteral("xl/worksheets/sheet1.xml"))),
             (QStringList{"1:1=Code", "1:2=Name", "1:4=Price", "2:1=Fish & <Chips>", "2:3=2.5",
                          QStringLiteral("2:4= Caf\u00e9 \u00dcml "), "3:2=bell_x0007_\"q\"",
                          "3:4=-1e-07"}));
}

void TestReportEngine::pngPagesOnePerPage() {
    // 49 rows make two pages, because Store Type holds 48 rows a page.
    ReportFixture fixture(49);
    const auto source = fixture.rows();
    ReportDocument report(ReportFixture::builtInLayout(QStringLiteral("Store Type")), *source,
                          fixedValues());
    const QString file = m_dir.filePath(QStringLiteral("listing.png"));
    NullProgress progress;
    const ReportOutcome outcome = report.writePngPages(file, progress, 50);
    QVERIFY2(outcome.done(), qPrintable(outcome.errorText));
    // Each page is written to its own file, with "-n" added to the name before the extension.
    QCOMPARE(outcome.files, QStringList({m_dir.filePath(QStringLiteral("listing-1.png")),
                                         m_dir.filePath(QStringLiteral("listing-2.png"))}));
    const QImage page(outcome.files.last());
    // A4 is 210 x 297 mm. At 50 dpi that is 210 / 25.4 * 50 ≈ 413.4 and 297 / 25.4 * 50 ≈ 584.6
    // pixels, rounded to 413 x 585.
    QCOMPARE(page.size(), QSize(413, 585)); // A4 at 50 dpi
}

void TestReportEngine::cancelledExportLeavesNoFile_data() {
    QTest::addColumn<ReportFormat>("format");
    QTest::newRow("pdf") << ReportFormat::Pdf;
    QTest::newRow("csv") << ReportFormat::Csv;
    QTest::newRow("xlsx") << ReportFormat::Xlsx;
}

void TestReportEngine::cancelledExportLeavesNoFile() {
    QFETCH(ReportFormat, format);
    // StoppingProgress is used with 1000 rows, and the outcome must be Cancelled for each format.
    ReportFixture fixture(1000);
    const auto source = fixture.rows();
    ReportDocument report(ReportFixture::builtInLayout(QStringLiteral("Store Type")), *source,
                          fixedValues());
    const QString file = m_dir.filePath(QStringLiteral("cancelled.") + reportFormatName(format));
    StoppingProgress progress;
    const ReportOutcome outcome = exportReport(report, format, file, progress);
    QCOMPARE(outcome.status, ReportOutcome::Status::Cancelled);
    // The name pattern also matches any partly written file, so nothing with the "cancelled" name
    // may remain.
    QVERIFY(QDir(m_dir.path()).entryList({QStringLiteral("cancelled*")}).isEmpty());
}

void TestReportEngine::unreadableRowsFail() {
    // The fixture is built first. The broken source then queries a missing table on the fixture's
    // named connection.
    ReportFixture fixture(1);
    SqlRowSource broken(QSqlDatabase::database(QStringLiteral("reportFixture")),
                        QStringLiteral("SELECT * FROM NO_SUCH_TABLE"));
    ReportDocument report(ReportFixture::builtInLayout(QStringLiteral("Store Type")), broken,
                          fixedValues());
    NullProgress progress;
    const ReportOutcome outcome = report.paginate(progress);
    QCOMPARE(outcome.status, ReportOutcome::Status::Failed);
    // The failure must pass on the database's error, which names the missing table.
    QVERIFY2(outcome.errorText.contains(QStringLiteral("NO_SUCH_TABLE")),
             qPrintable(outcome.errorText));
}

void TestReportEngine::subDetailRowsAndTotals() {
    ReportFixture fixture(11); // regions R0 (rows 1-9), R1 (10-11); row i has i % 3 prices
    fixture.addPrices(11);
    const auto source = fixture.rows();
    const auto prices = fixture.priceRows();
    ReportDocument report(pricedLayout(), *source, fixedValues());
    // Child rows are joined to the main rows on M_CODE under the name "PRICES" that the sub bands
    // and aggregates use. The bindings below describe the same set, so the painter can resolve its
    // fields.
    report.setChildRows({{QStringLiteral("PRICES"), {}, {QStringLiteral("M_CODE")}, prices.get()}});
    NullProgress progress;
    QVERIFY(report.paginate(progress).done());
    QString errorText;
    const std::optional<ReportPageContent> page = report.page(1, &errorText);
    QVERIFY2(page, qPrintable(errorText));

    const ReportBindings bindings(
        report.layout(), source->fields(),
        {{QStringLiteral("PRICES"), {}, {QStringLiteral("M_CODE")}, prices->fields()}});
    using K = ReportBandKind;
    QStringList lines;
    // Only the bands that print child rows or totals are collected, each as its texts joined by
    // "|".
    for (const PlacedBand &placed : page->bands) {
        const K kind = report.layout().bands.at(placed.band).kind;
        if (kind == K::SubDetail || kind == K::SubFooter || kind == K::GroupFooter ||
            kind == K::Summary)
            lines.append(bandTexts(report, bindings, placed).join(u'|'));
    }
    // Row 1: one price (2); row 2: two (3, 4); row 3: none ... ; footers after rows with prices.
    QCOMPARE(lines.mid(0, 5),
             QStringList({QStringLiteral("L1|2"), QStringLiteral("1|2"), QStringLiteral("L1|3"),
                          QStringLiteral("L2|4"), QStringLiteral("2|7")}));
    // Region R0: rows 1-9, amounts 1.5 * (1 + ... + 9) = 67.5, prices 1+2+0+1+2+0+1+2+0 = 9.
    QVERIFY2(lines.contains(QStringLiteral("R0|67.5|9")), qPrintable(lines.join(u'\n')));
    // R1: rows 10 (1 price) and 11 (2): amounts 15 + 16.5, 3 prices.
    QVERIFY2(lines.contains(QStringLiteral("R1|31.5|3")), qPrintable(lines.join(u'\n')));
    // Whole report: 11 rows, 99, the dearest price 11 + 2.
    QCOMPARE(lines.last(), QStringLiteral("11|99|13"));
}

// The same lines whether the price rows are read per parent or in one pass, each line led by its
// region (the group header's field).
void TestReportEngine::subDetailRowsExportFlat_data() {
    QTest::addColumn<bool>("onePass");
    QTest::newRow("per parent") << false;
    QTest::newRow("one pass") << true;
}

void TestReportEngine::subDetailRowsExportFlat() {
    QFETCH(bool, onePass);
    ReportFixture fixture(3);
    fixture.addPrices(3);
    const auto source = fixture.rows();
    const auto prices = fixture.priceRows();
    // setOnePass switches the price source to reading every price row in a single query. Its
    // arguments are passed as they stand.
    if (onePass)
        prices->setOnePass(ReportFixture::kAllPrices, {}, 1);
    ReportDocument report(pricedLayout(), *source, fixedValues());
    report.setChildRows({{QStringLiteral("PRICES"), {}, {QStringLiteral("M_CODE")}, prices.get()}});
    const QString file = m_dir.filePath(QStringLiteral("priced.csv"));
    NullProgress progress;
    const ReportOutcome outcome = exportReport(report, ReportFormat::Csv, file, progress);
    QVERIFY2(outcome.done(), qPrintable(outcome.errorText));
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Each line starts with the group field and ends with the sub-detail columns. Row 2 is
    // repeated once for each of its two prices. Row 3 has no prices, so its last two fields are
    // empty.
    QCOMPARE(QString::fromUtf8(written.readAll()),
             QStringLiteral("M_REGION,CODE,DESCRIPTION,OTHER DESCRIPTION,M_LEVEL,M_PRICE\r\n"
                            "R0,C00001,Description 1,\"Other, \"\"1\"\"\",L1,2\r\n"
                            "R0,C00002,Description 2,\"Other, \"\"2\"\"\",L1,3\r\n"
                            "R0,C00002,Description 2,\"Other, \"\"2\"\"\",L2,4\r\n"
                            "R0,C00003,Description 3,\"Other, \"\"3\"\"\",,\r\n"));
}

// A parent whose rows were not all read (a walk stopped under it) leaves them to be skipped.
void TestReportEngine::onePassLeavesAStoppedParentsRowsBehind() {
    ReportFixture fixture(5);
    fixture.addPrices(5); // C00001: L1; C00002: L1, L2; C00003: none; C00004: L1; C00005: L1, L2
    const auto prices = fixture.priceRows();
    prices->setOnePass(ReportFixture::kAllPrices, {}, 1);
    // After startPass, each startWith moves on to the next parent's rows. Parents must come in the
    // order the single pass reads them.
    QVERIFY(prices->startPass());
    QVERIFY(prices->startWith({ReportFixture::code(1)})); // none read
    // C00001's L1 row is never read. Starting C00002 skips past it, so the first price read is
    // C00002's L1, which is 3.
    QVERIFY(prices->startWith({ReportFixture::code(2)}));
    QVERIFY(prices->next());
    QCOMPARE(prices->value(1).toDouble(), 3.0);
    // C00002's L2 row is also left unread, and C00003 has no prices, so next() finds nothing.
    QVERIFY(prices->startWith({ReportFixture::code(3)}));
    QVERIFY(!prices->next());
    QVERIFY(prices->startWith({ReportFixture::code(4)}));
    QVERIFY(prices->next());
    QCOMPARE(prices->value(0).toString(), QStringLiteral("L1"));
    // C00004's only price is its L1 row, 4 + 1 = 5. A second next() then stops at the parent's
    // end.
    QCOMPARE(prices->value(1).toDouble(), 5.0);
    QVERIFY(!prices->next());
    // Skipping rows left unread is not treated as an error.
    QVERIFY(prices->errorText().isEmpty());
}

// A region of 30 rows breaks over a page: the next page opens with its header again, marked.
void TestReportEngine::groupHeadersRepeatOnPagesTheGroupContinues() {
    ReportLayout layout = regionGroupLayout();
    ReportBand &header = layout.bands[layout.bandIndex(ReportBandKind::GroupHeader)];
    // The header is set to repeat, and it carries the Continued system value. That value prints
    // "(continued)" only on a repeated header.
    header.repeatOnNewPage = true;
    ReportItem continued;
    continued.kind = ReportItemKind::System;
    continued.system = ReportSystemValue::Continued;
    continued.rect = QRectF(50, 0, 30, 5);
    header.items.append(continued);
    ReportFixture fixture(120);
    const auto source = fixture.rows();
    ReportDocument report(layout, *source, fixedValues());
    NullProgress progress;
    QVERIFY(report.paginate(progress).done());
    QVERIFY(report.pageCount() >= 2);
    const ReportBindings bindings(report.layout(), source->fields());
    QString errorText;
    std::optional<ReportPageContent> previous = report.page(1, &errorText);
    QVERIFY2(previous, qPrintable(errorText));
    int repeats = 0;
    for (int number = 2; number <= report.pageCount(); ++number) {
        const std::optional<ReportPageContent> page = report.page(number, &errorText);
        QVERIFY2(page, qPrintable(errorText));
        // Index 2 comes after the page and column headers. On every later page it must be a group
        // header, whether the header is repeated or opens a new group.
        const PlacedBand &first = page->bands.at(2); // after the page and column headers
        QCOMPARE(report.layout().bands.at(first.band).kind, ReportBandKind::GroupHeader);
        // The group went on when the page before did not end with its footer.
        const PlacedBand &lastBefore = previous->bands.at(previous->bands.size() - 2);
        const bool groupWentOn =
            report.layout().bands.at(lastBefore.band).kind != ReportBandKind::GroupFooter;
        // The repeated flag must be set exactly when the group carried on from the page before.
        QCOMPARE(first.repeated, groupWentOn);
        QCOMPARE(bandTexts(report, bindings, first).last(),
                 groupWentOn ? QStringLiteral("(continued)") : QString());
        repeats += groupWentOn ? 1 : 0;
        previous = page;
    }
    // At least one page break must fall inside a group, or the repeat would go untested.
    QVERIFY(repeats > 0);
}

// A row whose price rows run over two page breaks: every page they go on prints the row's line
// above them again, and the line is printed once more per break only.
void TestReportEngine::carriedSubDetailRowsFollowTheirLine() {
    ReportFixture fixture(3);
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("reportFixture")));
    // The test builds the price table itself and gives C00002 120 price rows, many more than one
    // page holds.
    QVERIFY(query.exec(QStringLiteral(
        "CREATE TABLE MAS_LIST_PRICE (M_CODE CHAR(6), M_LEVEL CHAR(6), M_PRICE DOUBLE)")));
    QVERIFY(query.prepare(QStringLiteral("INSERT INTO MAS_LIST_PRICE VALUES (?, ?, ?)")));
    for (int level = 1; level <= 120; ++level) { // about 50 to a page
        query.addBindValue(ReportFixture::code(2));
        // Levels are padded to three digits, Q001 to Q120, so the pattern \bQ\d{3}\b below matches
        // each one once.
        query.addBindValue(QStringLiteral("Q%1").arg(level, 3, 10, QLatin1Char('0')));
        query.addBindValue(double(level) + 0.25);
        QVERIFY(query.exec());
    }
    const auto source = fixture.rows();
    const auto prices = fixture.priceRows();
    ReportDocument report(pricedLayout(), *source, fixedValues());
    report.setChildRows({{QStringLiteral("PRICES"), {}, {QStringLiteral("M_CODE")}, prices.get()}});
    const QString file = m_dir.filePath(QStringLiteral("carried.pdf"));
    NullProgress progress;
    const ReportOutcome outcome = exportReport(report, ReportFormat::Pdf, file, progress);
    QVERIFY2(outcome.done(), qPrintable(outcome.errorText));

    const QStringList pages = pdfPages(file);
    const QRegularExpression priceLevel(QStringLiteral("\\bQ\\d{3}\\b"));
    int priceRows = 0;
    int pagesWithPrices = 0;
    for (int n = 0; n < pages.size(); ++n) {
        const QString &page = pages.at(n);
        const qsizetype firstPrice = page.indexOf(priceLevel);
        if (firstPrice < 0)
            continue;
        ++pagesWithPrices;
        const qsizetype line = page.indexOf(QStringLiteral("Description 2"));
        // On each page holding prices, C00002's line must come before the first price and appear
        // exactly once.
        QVERIFY2(line >= 0 && line < firstPrice,
                 qPrintable(QStringLiteral("page %1:\n%2").arg(n + 1).arg(page)));
        QCOMPARE(page.count(QStringLiteral("Description 2")), 1);
        priceRows += int(page.count(priceLevel));
    }
    // All 120 prices must be printed exactly once, over three pages, which means two breaks.
    QCOMPARE(priceRows, 120);
    QCOMPARE(pagesWithPrices, 3);
    // The row after the carried prices must still follow them on the last page.
    QVERIFY(pages.last().contains(QStringLiteral("Description 3")));
}

void TestReportEngine::blankCriteriaBandIsLeftOut_data() {
    QTest::addColumn<QString>("criteria");
    QTest::newRow("with criteria") << QStringLiteral("Filter Criteria :-\r\nBrand : A To B");
    QTest::newRow("without") << QString();
}

void TestReportEngine::blankCriteriaBandIsLeftOut() {
    QFETCH(QString, criteria);
    ReportLayout layout = ReportFixture::builtInLayout(QStringLiteral("Store Type"));
    ReportItem memo;
    memo.kind = ReportItemKind::System;
    memo.system = ReportSystemValue::FilterCriteria;
    memo.rect = QRectF(0, 0, 100, 20);
    ReportBand title{ReportBandKind::Title, 20, {}, {memo}};
    // The title band holds only the filter-criteria memo and is left out when that memo is blank.
    title.omitWhenBlank = true;
    layout.bands.insert(layout.insertPosition(ReportBandKind::Title), title);
    ReportFixture fixture(3);
    const auto source = fixture.rows();
    ReportValues values = fixedValues();
    values.filterCriteria = criteria;
    ReportDocument report(layout, *source, values);
    QString errorText;
    // page() is called here without paginate(). The page still comes back with or without the
    // title band.
    const std::optional<ReportPageContent> page = report.page(1, &errorText);
    QVERIFY2(page, qPrintable(errorText));
    QCOMPARE(bandKinds(report.layout(), *page).contains(ReportBandKind::Title),
             !criteria.isEmpty());
}

void TestReportEngine::textsTheirBoxesCutAreFound_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<bool>("cut");
    // In 9 pt bold "CATEGORY" is about 18.8 mm wide, each word of "PRICE LEVEL" under 12 mm,
    // and a line 3.7 mm high.
    const QString category = QStringLiteral("CATEGORY");
    const QString priceLevel = QStringLiteral("PRICE LEVEL");
    QTest::newRow("wide enough") << category << QRectF(0, 0, 20, 5) << false << false;
    // 17 mm is narrower than CATEGORY's 18.8 mm.
    QTest::newRow("too narrow") << category << QRectF(0, 0, 17, 5) << false << true;
    // 3 mm is lower than a 3.7 mm line.
    QTest::newRow("too low") << category << QRectF(0, 0, 20, 3) << false << true;
    // Two wrapped lines need about 7.4 mm. That fits in 8 mm but not in 5 mm.
    QTest::newRow("two lines in room for two")
        << priceLevel << QRectF(0, 0, 14, 8) << true << false;
    QTest::newRow("two lines in room for one") << priceLevel << QRectF(0, 0, 14, 5) << true << true;
}

void TestReportEngine::textsTheirBoxesCutAreFound() {
    QFETCH(QString, text);
    QFETCH(QRectF, box);
    QFETCH(bool, wordWrap);
    QFETCH(bool, cut);
    ReportLayout layout = ReportFixture::builtInLayout(QStringLiteral("Store Type"));
    ReportItem title;
    title.text = text;
    title.font.bold = true;
    title.font.size = 9;
    title.rect = box;
    title.wordWrap = wordWrap;
    layout.bands.insert(layout.insertPosition(ReportBandKind::Title),
                        {ReportBandKind::Title, 8, {}, {title}});
    ReportFixture fixture(60);
    const auto source = fixture.rows();
    ReportDocument report(layout, *source, fixedValues());
    QList<ReportTextOverflow> overflows;
    NullProgress progress;
    // findOverflows lays the report out and collects every text whose box cuts it.
    QVERIFY(report.findOverflows(&overflows, progress).done());
    QVERIFY(report.pageCount() > 1);
    // 60 rows take two pages, yet a cut title is reported once, on page 1, with its box size.
    QCOMPARE(overflows.size(), cut ? 1 : 0);
    if (cut) {
        QCOMPARE(overflows.first().text, text);
        QCOMPARE(overflows.first().page, 1);
        QCOMPARE(overflows.first().box, box.size());
    }
}

void TestReportEngine::fieldsOfSeveralLinesGrowTheirBand_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<QStringList>("lines"); // as the page shows them, one under the other
    QTest::addColumn<int>("lineCount");
    QTest::newRow("one line") << QStringLiteral("Plain") << false << QStringList{"Plain"} << 1;
    // The memo's closing CRLF adds no fourth line.
    QTest::newRow("a memo of three lines") << QStringLiteral("Navy\r\nGrey\r\nBlack\r\n") << false
                                           << QStringList{"Navy", "Grey", "Black"} << 3;
    // The description column is 78 mm wide: about 45 characters of 9 pt text.
    QTest::newRow("a wrapping field")
        << QStringLiteral("Sixty characters of description that a wrapping box breaks") << true
        << QStringList{"Sixty characters", "breaks"} << 2;
    // A word of 60 sevens cannot break at a space but still takes two lines. The expected entry is
    // a run of 30 sevens on the page.
    QTest::newRow("a wrapping field's word wider than its box")
        << QString(60, u'7') << true << QStringList{QString(30, u'7')} << 2;
}

// A row whose field needs several lines takes the room they need, in the page count as on the
// page: nothing is cut and nothing runs into the next row.
void TestReportEngine::fieldsOfSeveralLinesGrowTheirBand() {
    QFETCH(QString, description);
    QFETCH(bool, wordWrap);
    QFETCH(QStringList, lines);
    QFETCH(int, lineCount);
    ReportFixture fixture(60);
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("reportFixture")));
    // Every row gets the same description, so every detail band grows by the same amount.
    query.prepare(QStringLiteral("UPDATE MAS_LIST SET M_DESC = ?"));
    query.addBindValue(description);
    QVERIFY(query.exec());
    ReportLayout layout = ReportFixture::builtInLayout(QStringLiteral("Store Type"));
    ReportBand &detail = layout.bands[layout.bandIndex(ReportBandKind::Detail)];
    // Item 1 of the detail band is the description column.
    detail.items[1].wordWrap = wordWrap;
    const auto source = fixture.rows();
    ReportDocument report(layout, *source, fixedValues());
    QList<ReportTextOverflow> overflows;
    NullProgress progress;
    QVERIFY(report.findOverflows(&overflows, progress).done());
    const QStringList cut = describeOverflows(overflows);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));

    // 3.7 mm a line of 9 pt text; a band of one line keeps the layout's 5 mm.
    const double least = lineCount == 1 ? 5 : lineCount * 3.6;
    const double most = lineCount == 1 ? 5 : 5 + lineCount * 3.8;
    QList<double> tops;
    int detailsShown = 0;
    for (int n = 1; n <= report.pageCount(); ++n) {
        QString errorText;
        const std::optional<ReportPageContent> page = report.page(n, &errorText);
        QVERIFY2(page, qPrintable(errorText));
        tops.clear();
        for (const PlacedBand &placed : page->bands) {
            if (report.layout().bands.at(placed.band).kind == ReportBandKind::Detail)
                tops.append(placed.top);
        }
        detailsShown += int(tops.size());
        for (qsizetype i = 1; i < tops.size(); ++i) {
            const double step = tops.at(i) - tops.at(i - 1);
            QVERIFY2(step >= least - 0.01 && step <= most,
                     qPrintable(QStringLiteral("page %1: %2 mm between rows").arg(n).arg(step)));
        }
    }
    // All 60 rows must be placed, none lost or doubled at a page break.
    QCOMPARE(detailsShown, 60);

    const QString file = m_dir.filePath(QStringLiteral("grown.pdf"));
    QVERIFY(exportReport(report, ReportFormat::Pdf, file, progress).done());
    const QString firstPage = pdfPages(file).value(0);
    QStringList ordered{ReportFixture::code(1)};
    ordered += lines;
    ordered.append(ReportFixture::code(2));
    ordered += lines;
    ordered.append(ReportFixture::code(3));
    // The first page must read code 1, its lines, code 2, its lines, then code 3, which shows that
    // rows do not overlap. An empty result means everything was found in order.
    const QString missing = firstOutOfOrder(firstPage, ordered);
    QVERIFY2(missing.isEmpty(),
             qPrintable(missing + QStringLiteral(" out of order in\n") + firstPage));
}

// A line drawn under a memo moves down as the memo grows; a field beside it stays.
void TestReportEngine::itemsUnderAGrowingFieldMoveDown() {
    ReportLayout layout = ReportFixture::builtInLayout(QStringLiteral("Store Type"));
    const int detail = layout.bandIndex(ReportBandKind::Detail);
    ReportItem rule;
    rule.kind = ReportItemKind::Line;
    rule.rect = QRectF(0, 5, 190, 0);
    layout.bands[detail].items.append(rule);
    layout.bands[detail].height = 6;
    // The bindings name two fields, and the value lists below give them in the same order.
    const ReportBindings bindings(layout, {{QStringLiteral("M_CODE"), QStringLiteral("Code")},
                                           {QStringLiteral("M_DESC"), QStringLiteral("Desc")}});
    const ReportBandFit fit(layout, bindings);
    const QVariantList memo{QStringLiteral("C1"), QStringLiteral("Navy\r\nGrey\r\nBlack")};
    const QList<QRectF> rects = fit.itemRects(detail, memo);
    // The growth is measured against the description's 5 mm box. The three-line memo must add more
    // than 5 mm.
    const double grown = rects.at(1).height() - 5;
    QVERIFY2(grown > 5, qPrintable(QString::number(grown)));
    // The code item beside the memo keeps its layout rect.
    QCOMPARE(rects.at(0), layout.bands.at(detail).items.at(0).rect);
    // Index 3 is the appended rule. It moves down by exactly the memo's growth.
    QCOMPARE(rects.at(3).top(), 5 + grown);
    QCOMPARE(fit.height(detail, memo), 6 + grown);
    const QVariantList plain{QStringLiteral("C1"), QStringLiteral("Navy")};
    // A single-line description leaves the band at its layout height of 6 mm.
    QCOMPARE(fit.height(detail, plain), 6.0);
}

QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
