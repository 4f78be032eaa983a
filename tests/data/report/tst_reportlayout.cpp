/*
 * Checks that report layouts survive being written to their JSON file format and read back, and
 * that the design model records edits as undoable steps. Round trips save to a file in the shared
 * temporary directory, load it into a fresh layout and require equality with the original, so
 * every field has to be both written and read. Refusal rows feed malformed JSON to fromJson and
 * require a reason in the error text and an unchanged target. The model tests edit a built-in
 * fixture layout, then either save it or walk its undo and redo history.
 */
#include "data/report/ReportFixture.h"

#include "data/report/ReportDesignModel.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One of everything the format holds, off its defaults.
ReportLayout everyKindOfItem() {
    // Each value here is set away from its default, so a field that the writer drops or the reader
    // ignores makes the round trip unequal.
    ReportLayout layout;
    // Letter landscape with unequal, partly fractional margins, so a swapped or rounded margin
    // shows up in the comparison.
    layout.page = {QPageSize::Letter, QPageLayout::Landscape, QMarginsF(12.5, 8, 12.5, 9)};
    layout.font = {QStringLiteral("DejaVu Serif"), 10.5};

    ReportItem text;
    // Non-ASCII letters, a dash and embedded double quotes have to survive the JSON escaping and
    // encoding unchanged.
    text.text = QStringLiteral("Région — \"quoted\"");
    text.rect = QRectF(1, 2, 50, 6);
    // All three trailing flags are set, so each one has to be stored, not only the family name and
    // point size.
    text.font = {QStringLiteral("DejaVu Sans"), 14, true, true, true};
    text.alignment = ReportAlignment::Center;
    text.color = QColor(0x12, 0x34, 0x56);
    ReportItem field;
    field.kind = ReportItemKind::Field;
    field.field = QStringLiteral("M_AMOUNT");
    field.text = QStringLiteral("Amount: ");
    field.format = QStringLiteral("#,##0.00");
    field.alignment = ReportAlignment::Right;
    // A fractional width such as 30.25 checks that geometry is kept as a real number rather than
    // rounded.
    field.rect = QRectF(60, 0, 30.25, 5);
    ReportItem criteria;
    criteria.kind = ReportItemKind::System;
    criteria.system = ReportSystemValue::FilterCriteria;
    criteria.wordWrap = true;
    criteria.rect = QRectF(0, 0, 100, 20);
    ReportItem line;
    line.kind = ReportItemKind::Line;
    line.lineWidth = 0.5;
    // A line keeps a zero-height rect, and the round trip has to preserve that zero as written.
    line.rect = QRectF(0, 5, 100, 0);
    ReportItem box;
    box.kind = ReportItemKind::Rectangle;
    box.fill = QColor(0xe0, 0xe0, 0xe0);
    box.rect = QRectF(0, 0, 10, 10);
    ReportItem picture;
    picture.kind = ReportItemKind::Picture;
    picture.rect = QRectF(0, 0, 20, 10);
    // A small red 4 by 2 image is encoded as PNG straight into the item's image bytes through a
    // QBuffer, so the picture holds real encoded data.
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer png(&picture.image);
    png.open(QIODevice::WriteOnly);
    image.save(&png, "PNG");

    ReportItem continued;
    continued.kind = ReportItemKind::System;
    continued.system = ReportSystemValue::Continued;
    continued.rect = QRectF(40, 0, 20, 5);
    // Copying the field item keeps its prefix text, format, alignment and rect. Only the field
    // name and the total settings change.
    ReportItem priceTotal = field;
    priceTotal.field = QStringLiteral("M_PRICE");
    priceTotal.aggregate = ReportAggregate::Sum;
    priceTotal.aggregateSource = QStringLiteral("PRICES");
    // The count clears its source again, so one total with a named source and one with an empty
    // source are both written and read.
    ReportItem priceCount = priceTotal;
    priceCount.aggregate = ReportAggregate::Count;
    priceCount.aggregateSource.clear();

    // The sub bands all name the source PRICES, the same source the sum total refers to. The group
    // header and footer share one group field. The trailing flag and source slots differ from band
    // to band, so each must be stored per band.
    layout.bands = {
        {ReportBandKind::Title, 20, {}, {text, picture}, false, {}, true},
        {ReportBandKind::GroupHeader, 6, QStringLiteral("M_REGION"), {box, continued}, true},
        {ReportBandKind::Detail, 5, {}, {field, line}},
        {ReportBandKind::SubHeader, 5, {}, {text}, false, QStringLiteral("PRICES")},
        {ReportBandKind::SubDetail, 5, {}, {field}, false, QStringLiteral("PRICES")},
        {ReportBandKind::SubFooter, 5, {}, {priceCount}, false, QStringLiteral("PRICES")},
        {ReportBandKind::GroupFooter, 6, QStringLiteral("M_REGION"), {priceTotal}},
        {ReportBandKind::Summary, 20, {}, {criteria}}};
    return layout;
}

} // namespace

class TestReportLayout : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void refusesWhatItCannotRead_data();
    void refusesWhatItCannotRead();
    void firstVersionLayoutsStillLoad();
    void designerEditsSurviveSaving();
    void undoRedoAndMergedSteps();

private:
    // Shared by all test functions. Each file written into it is removed with the directory when
    // the test object is destroyed. Every roundTrip row writes the same file name, overwriting the
    // previous row's file.
    QTemporaryDir m_dir;
};

// One hand-built row with every kind of item, then one row for each listing document's built-in
// layout, named after the document.
void TestReportLayout::roundTrip_data() {
    QTest::addColumn<ReportLayout>("layout");
    QTest::newRow("every kind of item") << everyKindOfItem();
    for (const ListingDocument &document : WindowCatalogue::listingDocuments())
        QTest::newRow(qPrintable(document.name)) << ReportFixture::builtInLayout(document.name);
}

// QCOMPARE uses the layout's equality, so any field lost on the way to disk and back fails the
// row. On failure, the error text from save or load is printed.
void TestReportLayout::roundTrip() {
    QFETCH(ReportLayout, layout);
    const QString file = m_dir.filePath(QStringLiteral("layout.qrl"));
    QString errorText;
    QVERIFY2(ReportLayoutJson::save(layout, file, &errorText), qPrintable(errorText));
    ReportLayout read;
    QVERIFY2(ReportLayoutJson::load(file, &read, &errorText), qPrintable(errorText));
    QCOMPARE(read, layout);
}

// Each row pairs input JSON with a fragment that the error text must contain. Band and item
// positions in the messages count from 1.
void TestReportLayout::refusesWhatItCannotRead_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reason");
    QTest::newRow("newer version")
        << QByteArray(R"({"format":"quorvel-report-layout","version":3})")
        << QStringLiteral("layout version 3 is not known");
    // A missing version is reported as version 0.
    QTest::newRow("no version") << QByteArray(R"({"format":"quorvel-report-layout"})")
                                << QStringLiteral("layout version 0 is not known");
    QTest::newRow("another format")
        << QByteArray(R"({"format":"other","version":1})") << QStringLiteral("not a report layout");
    // Truncated JSON is reported with an offset into the text.
    QTest::newRow("broken json") << QByteArray(R"({"format":)") << QStringLiteral("offset");
    QTest::newRow("unknown band") << QByteArray(R"({"format":"quorvel-report-layout","version":1,)"
                                                R"("bands":[{"kind":"footnote"}]})")
                                  << QStringLiteral("band 1: unknown kind \"footnote\"");
    QTest::newRow("group without field")
        << QByteArray(R"({"format":"quorvel-report-layout","version":1,)"
                      R"("bands":[{"kind":"groupHeader"}]})")
        << QStringLiteral("needs \"groupField\"");
    // Sub bands need a source. This row is stamped version 2 because version 1 layouts predate sub
    // bands.
    QTest::newRow("sub band without source")
        << QByteArray(R"({"format":"quorvel-report-layout","version":2,)"
                      R"("bands":[{"kind":"subDetail"}]})")
        << QStringLiteral("needs \"source\"");
    QTest::newRow("unknown total")
        << QByteArray(R"({"format":"quorvel-report-layout","version":2,"bands":[{"kind":)"
                      R"("summary","items":[{"type":"field","field":"A","aggregate":"avg"}]}]})")
        << QStringLiteral("unknown aggregate \"avg\"");
    // A negative width is refused, and the message points at the first item of the first band.
    QTest::newRow("negative width")
        << QByteArray(R"({"format":"quorvel-report-layout","version":1,"bands":[{"kind":)"
                      R"("detail","items":[{"type":"text","width":-1}]}]})")
        << QStringLiteral("band 1, item 1");
}

// The target holds one default band before the call. A failed read that clears or partly fills it
// would therefore differ from the untouched copy.
void TestReportLayout::refusesWhatItCannotRead() {
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    ReportLayout layout;
    layout.bands.append(ReportBand());
    const ReportLayout untouched = layout;
    QString errorText;
    QVERIFY(!ReportLayoutJson::fromJson(json, &layout, &errorText));
    QVERIFY2(errorText.contains(reason), qPrintable(errorText));
    QCOMPARE(layout, untouched);
}

// Layouts saved before sub bands and totals existed read as they were written.
void TestReportLayout::firstVersionLayoutsStillLoad() {
    // A version 1 file names no repeat flag and no aggregate, and gives only the page size.
    const QByteArray json =
        R"({"format":"quorvel-report-layout","version":1,"page":{"size":"A4"},"bands":[)"
        R"({"kind":"groupHeader","height":6,"groupField":"M_REGION","items":[]},)"
        R"({"kind":"detail","height":5,"items":[{"type":"field","field":"M_CODE",)"
        R"("x":0,"y":0,"width":20,"height":5}]}]})";
    ReportLayout layout;
    QString errorText;
    QVERIFY2(ReportLayoutJson::fromJson(json, &layout, &errorText), qPrintable(errorText));
    QCOMPARE(layout.bands.size(), 2);
    // Missing keys take their defaults: the group header does not repeat on a new page, and the
    // field carries no total.
    QVERIFY(!layout.bands.at(0).repeatOnNewPage);
    QCOMPARE(layout.bands.at(1).items.at(0).aggregate, ReportAggregate::None);
    // Writing the layout again stamps the current version, 2. The check matches text, so it also
    // depends on toJson putting a space after the colon.
    QVERIFY(ReportLayoutJson::toJson(layout).contains("\"version\": 2"));
}

void TestReportLayout::designerEditsSurviveSaving() {
    // The Store Type fixture has a page header and a page footer, so the new summary band has a
    // defined place to go.
    ReportDesignModel model(ReportFixture::builtInLayout(QStringLiteral("Store Type")));
    const int detail = model.layout().bandIndex(ReportBandKind::Detail);
    const int header = model.layout().bandIndex(ReportBandKind::PageHeader);

    // setItem takes a full edited copy of the item. The band indexes found above stay valid
    // because no band is added before these edits.
    ReportItem title = model.layout().bands.at(header).items.at(0);
    title.text = QStringLiteral("Store Types");
    model.setItem(header, 0, title);
    ReportItem code = model.layout().bands.at(detail).items.at(0);
    code.rect.setWidth(code.rect.width() + 10); // a wider column
    model.setItem(detail, 0, code);
    ReportItem added;
    added.kind = ReportItemKind::Field;
    added.field = QStringLiteral("M_ODESC");
    added.rect = QRectF(150, 0, 40, 5);
    model.addItem(detail, added);
    ReportBand summary;
    summary.kind = ReportBandKind::Summary;
    const int summaryIndex = model.addBand(summary);
    // The summary band is not appended at the end but placed just before the page footer, and
    // addBand returns the index where it went.
    QCOMPARE(summaryIndex, model.layout().bandIndex(ReportBandKind::PageFooter) - 1);
    QVERIFY(model.isModified());

    const QString file = m_dir.filePath(QStringLiteral("designed.qrl"));
    QString errorText;
    QVERIFY2(ReportLayoutJson::save(model.layout(), file, &errorText), qPrintable(errorText));
    // markSaved runs only after the save succeeded, and it clears the modified flag that the edits
    // set.
    model.markSaved();
    QVERIFY(!model.isModified());

    ReportLayout read;
    QVERIFY2(ReportLayoutJson::load(file, &read, &errorText), qPrintable(errorText));
    QCOMPARE(read, model.layout());
    QCOMPARE(read.bands.at(header).items.at(0).text, QStringLiteral("Store Types"));
    // The detail band of this fixture holds three items, so the added field makes four.
    QCOMPARE(read.bands.at(detail).items.size(), 4);
}

// The Region fixture's detail band holds three items, as the first undo below shows.
void TestReportLayout::undoRedoAndMergedSteps() {
    const ReportLayout original = ReportFixture::builtInLayout(QStringLiteral("Region"));
    ReportDesignModel model(original);
    const int detail = original.bandIndex(ReportBandKind::Detail);

    // One drag moves an item through many positions but undoes as one step.
    ReportItem item = original.bands.at(detail).items.at(1);
    // Five one-unit moves share the label drag and so merge into one undo step. closeStep ends the
    // merge, which makes the removal below a separate step.
    for (int x = 1; x <= 5; ++x) {
        item.rect.moveLeft(item.rect.left() + 1);
        model.setItem(detail, 1, item, QStringLiteral("drag"));
    }
    model.closeStep();
    model.removeItem(detail, 2);
    const ReportLayout edited = model.layout();

    // Undoing the removal restores the third item.
    model.undo();
    QCOMPARE(model.layout().bands.at(detail).items.size(), 3);
    // A second undo reverts all five moves at once. That brings back the original exactly and
    // leaves nothing more to undo.
    model.undo();
    QCOMPARE(model.layout(), original);
    QVERIFY(!model.canUndo());
    // Two redos replay both steps and end where the edits ended.
    model.redo();
    model.redo();
    QCOMPARE(model.layout(), edited);
    QVERIFY(!model.canRedo());

    // One undo leaves the removal ready to be redone.
    model.undo();
    model.setBand(detail, original.bands.at(detail)); // a new edit forgets what could be redone
    QVERIFY(!model.canRedo());
}

// Generates main, which creates the application object and runs each private slot in declaration
// order.
QTEST_MAIN(TestReportLayout)
#include "tst_reportlayout.moc"
