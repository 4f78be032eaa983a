/*
 * Renders each stock listing from the fixture's small store and checks the printed text. Every
 * data row builds a StockListingRequest from a kind, a price grouping, a sort and range filters
 * given as text. A StockListingMaster runs the request against the fixture's database, and
 * printedTextFault checks the rendered text against texts that must appear in order and texts that
 * must not appear. Rows repeat for each dialect testDialects returns. Other slots check number
 * validation of typed bounds, the filter fields and fixed sort of each listing, the criteria block
 * that ListingSettings controls, and the heading and lines of the CSV data file.
 */
#include "stock/listing/StockListingFixture.h"

#include "core/Progress.h"
#include "data/report/ListingSettings.h"
#include "data/report/RenderListing.h"
#include "stock/listing/StockListingMaster.h"
#include "support/PdfText.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Registering these enums with the meta-type system lets them be QTest data columns and be read
// back with QFETCH.
Q_DECLARE_METATYPE(StockListingKind)
Q_DECLARE_METATYPE(StockPriceGrouping)
Q_DECLARE_METATYPE(StockSortBy)

namespace {

// Gives the dialects that every database row repeats over, each with the name that starts the row
// caption. SQLite is always listed; Postgres is added only when TestStore reports a server, so
// captions stay unique per dialect.
QList<std::pair<SqlDialect, QString>> testDialects() {
    if (TestStore::postgresAvailable())
        return {{SqlDialect::Sqlite, "sqlite"}, {SqlDialect::Postgres, "postgres"}};
    return {{SqlDialect::Sqlite, "sqlite"}};
}

} // namespace

// Every stock listing rendered to PDF from a small store, as the dialog and the command line
// run it: what it groups, the order, the totals and the criteria text.
class TestStockListings : public QObject {
    Q_OBJECT

private slots:
    // Each _data slot fills the table that its namesake runs once per row; QTest pairs the two by
    // name.
    void listingPrints_data();
    void listingPrints();
    void listingsKeepToTheLinkedBrands_data();
    void listingsKeepToTheLinkedBrands();
    void openRangesTakeEveryCode_data();
    void openRangesTakeEveryCode();
    void criteriaOnlyWhenTheSettingsSaySo_data();
    void criteriaOnlyWhenTheSettingsSaySo();
    void typedBoundsMustBeNumbers_data();
    void typedBoundsMustBeNumbers();
    void enabledFields_data();
    void enabledFields();
    void dataFileLines_data();
    void dataFileLines();
};

void TestStockListings::listingPrints_data() {
    QTest::addColumn<SqlDialect>("dialect");
    QTest::addColumn<StockListingKind>("kind");
    QTest::addColumn<StockPriceGrouping>("grouping");
    QTest::addColumn<StockSortBy>("sort");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QStringList>("ordered"); // texts in this order
    QTest::addColumn<QStringList>("absent");

    using K = StockListingKind;
    using G = StockPriceGrouping;
    // Each caption below is repeated once per dialect, prefixed with the dialect's name, so the
    // same expectations hold for SQLite and Postgres.
    for (const auto &[dialect, name] : testDialects()) {
        // Starts a named row with the dialect as its first column. std::ref makes the lambda
        // return a reference to the row rather than a copy, so the values streamed after the call
        // land in the row QTest keeps.
        auto row = [&](const char *caption) {
            return std::ref(QTest::newRow(qPrintable(name + u' ' + QLatin1String(caption)))
                            << dialect);
        };
        // An empty filter list narrows nothing: all four items print in code order, and the item
        // count closes the listing.
        row("stock by plu") << K::Stock << G::None << StockSortBy::PluCode << QStringList()
                            << QStringList{"Stock Sort By : Plu Code",
                                           "P001",
                                           "Zebra Soap",
                                           "6.000",
                                           "P002",
                                           "P003",
                                           "P004",
                                           "Total Items :",
                                           "4"}
                            << QStringList();
        // The brand range B1..B1 keeps only the two B1 items, sorted by description so Mango Tea
        // comes before Zebra Soap. The other brands' items must not print.
        row("stock by description, one brand")
            << K::Stock << G::None << StockSortBy::Description << QStringList{"brand=B1..B1"}
            << QStringList{"Stock Sort By : Description", "Mango Tea", "Zebra Soap",
                           "Total Items :", "2"}
            << QStringList{"Apple Juice", "Kiwi Jam"};
        // Description is asked for, yet the heading reads Plu Code: the with-price listing's sort
        // is fixed, as enabledFields checks. Each item prints one line per price level, so 4 items
        // give 7 price rows.
        row("with price") << K::WithPrice << G::None << StockSortBy::Description << QStringList()
                          << QStringList{"Stock Sort By : Plu Code",
                                         "P001",
                                         "RETAIL",
                                         "11.00",
                                         "20.00",
                                         "STAFF",
                                         "9.00",
                                         "8.75", // its total cost: 7 at 1.25
                                         "P002",
                                         "RETAIL",
                                         "12.00",
                                         "P004",
                                         "RETAIL",
                                         "14.00",
                                         "Total Items :",
                                         "4",
                                         "Total Price Rows :",
                                         "7"}
                          << QStringList();
        // Filters combine: the level range keeps only the four RETAIL rows. The mark-up range
        // spans the dialog's presets and drops nothing, so no STAFF row may print.
        row("with price, retail only")
            << K::WithPrice << G::None << StockSortBy::PluCode
            << QStringList{"level=RETAIL..RETAIL", "markup=-999..999"}
            << QStringList{"P001", "RETAIL", "P002", "P003", "P004", "Total Price Rows :", "4"}
            << QStringList{"STAFF"};
        // Grouped by brand: each group heading carries the brand's name and closes with its own
        // item count. B9 prints no name before P004, and the closing total still counts all 4
        // items.
        row("by brand") << K::ByBrand << G::None << StockSortBy::PluCode << QStringList()
                        << QStringList{"Brand : B1", "Alpha Brand", "P001",    "RETAIL",
                                       "STAFF",      "P003",        "Items :", "2",
                                       "Brand : B2", "Beta Brand",  "P002",    "Items :",
                                       "1",          "Brand : B9",  "P004",    "Total Items :",
                                       "4"}
                        << QStringList();
        // Items are grouped under each shelf and sorted by description within it: Kiwi Jam before
        // Zebra Soap on A1, Apple Juice before Mango Tea on A2.
        row("by shelf") << K::ByShelf << G::None << StockSortBy::Description << QStringList()
                        << QStringList{"Shelf : A1", "Aisle 1", "Kiwi Jam",    "Zebra Soap",
                                       "Shelf : A2", "Aisle 2", "Apple Juice", "Mango Tea"}
                        << QStringList();
        // The brand range is given too, yet P002 and P004 print. The by-supplier listing enables
        // only level, supplier and shelf (see enabledFields), so only the supplier range narrows
        // it. SUP1 and its item P003 stay out.
        row("by supplier, the second")
            << K::BySupplier << G::None << StockSortBy::PluCode
            << QStringList{"supplier=SUP2..SUP2", "brand=B1..B1"} << QStringList{"Supplier : SUP2",
                                                                                 "Second Supplier",
                                                                                 "P001",
                                                                                 "2.50",
                                                                                 "RETAIL",
                                                                                 "P002",
                                                                                 "5.00",
                                                                                 "P004",
                                                                                 "10.00",
                                                                                 "Items :",
                                                                                 "3"}
            << QStringList{"SUP1", "P003"};
        // Every range takes its first and its last value.
        row("with price, mark-up from the staff rows' to the retail rows'")
            << K::WithPrice << G::None << StockSortBy::PluCode << QStringList{"markup=5..20"}
            << QStringList{"Total Price Rows :", "7"} << QStringList();
        // The retail rows' mark-up is 20 and the staff rows' is 5, as the data file lines show.
        // Ending at 19.99 drops every RETAIL row and leaves the 3 STAFF rows.
        row("with price, mark-up up to just under the retail rows'")
            << K::WithPrice << G::None << StockSortBy::PluCode << QStringList{"markup=5..19.99"}
            << QStringList{"STAFF", "Total Price Rows :", "3"} << QStringList{"RETAIL"};
        // Starting at 5.01 drops the staff rows at 5 and leaves the 4 RETAIL rows; 3 plus 4 gives
        // the 7 that the full 5..20 range takes.
        row("with price, mark-up from just over the staff rows'")
            << K::WithPrice << G::None << StockSortBy::PluCode << QStringList{"markup=5.01..20"}
            << QStringList{"RETAIL", "Total Price Rows :", "4"} << QStringList{"STAFF"};
        // Codes range by their order, so B2..B9 takes brands B2 and B9 and leaves out B1's P001
        // and P003.
        row("stock, brands B2 to B9")
            << K::Stock << G::None << StockSortBy::PluCode << QStringList{"brand=B2..B9"}
            << QStringList{"P002", "P004", "Total Items :", "2"} << QStringList{"P001", "P003"};
        // A one-day range still takes a change logged at 08:00 on that day, so the end date covers
        // the whole day, not just its start.
        row("by price change log, its one day")
            << K::ByPriceChangeLog << G::None << StockSortBy::PluCode
            << QStringList{"change=2024-03-10..2024-03-10"}
            << QStringList{"P001", "10/03/2024 08:00", "Total Price Rows :", "1"}
            << QStringList{"P002"};
        // Grouped by the user of each item's last change; the two-day range takes U1's change to
        // P001 and U2's change to P002 only.
        row("last user change, from the first change's day")
            << K::ByLastUserChange << G::None << StockSortBy::PluCode
            << QStringList{"change=2024-03-01..2024-03-02"}
            << QStringList{"User : U1", "P001", "User : U2", "P002", "Total Items :", "2"}
            << QStringList{"P003", "P004"};
        // One line for each additional barcode, so P001 prints twice, once for 111 and once for
        // 112. Items without one, such as P002 and P004, do not print, and the total counts
        // barcodes, not items.
        row("by multiple barcode")
            << K::ByMultipleBarcode << G::None << StockSortBy::PluCode << QStringList()
            << QStringList{"P001", "111", "P001", "112", "P003", "333", "Total Barcodes :", "3"}
            << QStringList{"P002", "P004"};
        // Over the whole month only one logged change falls in range: P001's RETAIL row, printed
        // with its prices and the time of the change. No STAFF row and no P002 appear.
        row("by price change log, in March")
            << K::ByPriceChangeLog << G::None << StockSortBy::PluCode
            << QStringList{"change=2024-03-01..2024-03-31"} << QStringList{"P001",
                                                                           "Zebra Soap",
                                                                           "RETAIL",
                                                                           "11.00",
                                                                           "9.00",
                                                                           "10/03/2024 08:00",
                                                                           "Total Price Rows :",
                                                                           "1"}
            << QStringList{"STAFF", "P002"};
        // Without a filter, each user heading shows the user's name and a count of that user's
        // items; the closing total still counts all 4 items.
        row("by last user change")
            << K::ByLastUserChange << G::None << StockSortBy::Description << QStringList()
            << QStringList{"User : U1", "Alice", "Mango Tea",   "Zebra Soap", "Items :",       "2",
                           "User : U2", "Bob",   "Apple Juice", "Kiwi Jam",   "Total Items :", "4"}
            << QStringList();
        // Compared with the earlier two-day range, this one starts a day later: P001's change
        // falls outside, while P003's change on the last day is still taken.
        row("last user change, dates take the whole last day")
            << K::ByLastUserChange << G::None << StockSortBy::PluCode
            << QStringList{"change=2024-03-02..2024-03-03"}
            << QStringList{"User : U1", "P003", "User : U2", "P002", "Total Items :", "2"}
            << QStringList{"P001", "P004"};
        // Price rows grouped by brand code and name. B1 holds 4 price rows, among them P003's
        // staff row whose total cost is 7 at 3.75 = 26.25. A code missing from the brand table
        // prints <Not Found> in place of a name.
        row("price groups by brand")
            << K::WithPrice << G::Brand << StockSortBy::PluCode << QStringList()
            << QStringList{"B1",         "Alpha Brand",  "P001", "RETAIL",
                           "P001",       "STAFF",        "8.75", "P003",
                           "26.25",      "Price rows :", "4",    "B2",
                           "Beta Brand", "P002",         "B9",   "<Not Found>",
                           "P004",       "Price rows :", "1",    "Total Price Rows :",
                           "7"}
            << QStringList();
        // Grouped by default supplier and limited to SUP1: only P001 and P003 print, with their 4
        // price rows. SUP2 and its P002 must not appear.
        row("price groups by supplier, the first")
            << K::WithPrice << G::DefaultSupplier << StockSortBy::PluCode
            << QStringList{"supplier=SUP1..SUP1"}
            << QStringList{"SUP1", "First Supplier", "P001", "P003", "Total Price Rows :", "4"}
            << QStringList{"SUP2", "P002"};
    }
}

// Runs one row of listingPrints_data on a fresh fixture, so rows share no store state.
void TestStockListings::listingPrints() {
    QFETCH(SqlDialect, dialect);
    QFETCH(StockListingKind, kind);
    QFETCH(StockPriceGrouping, grouping);
    QFETCH(StockSortBy, sort);
    QFETCH(QStringList, filters);
    QFETCH(QStringList, ordered);
    QFETCH(QStringList, absent);
    StockListingFixture fixture(dialect);
    QUORVEL_REQUIRE_STORE(fixture.store);
    // start() must succeed before a master is built; if it fails, failures() explains why.
    QVERIFY2(fixture.start(), qPrintable(fixture.failures()));

    // The last member is left empty; each filter text, in the form field=from..to, is parsed into
    // request.filter. A text that does not parse fails the row with the parser's message.
    StockListingRequest request{kind, grouping, sort, {}};
    for (const QString &filter : filters) {
        QString errorText;
        QVERIFY2(request.filter.setFromText(filter, &errorText), qPrintable(errorText));
    }
    StockListingMaster master(fixture.database(), request);
    QString errorText;
    // Renders the master's document and returns its text; any render problem comes back in
    // errorText, which must stay empty.
    const QString text = renderedListingText(master.document(), master, &errorText);
    QVERIFY2(errorText.isEmpty(), qPrintable(errorText));
    // printedTextFault returns an empty string when every ordered text appears in order and no
    // absent text appears; otherwise it returns a message that describes the mismatch.
    const QString fault = printedTextFault(text, ordered, absent);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// Every listing of a user linked to brand B2 prints only its one item, P002 "Apple Juice"
// (shelf A2, supplier SUP2, last changed by U2, no additional barcode).
void TestStockListings::listingsKeepToTheLinkedBrands_data() {
    QTest::addColumn<SqlDialect>("dialect");
    QTest::addColumn<StockListingKind>("kind");
    QTest::addColumn<StockPriceGrouping>("grouping");
    QTest::addColumn<QStringList>("ordered");
    QTest::addColumn<QStringList>("absent");
    using K = StockListingKind;
    using G = StockPriceGrouping;
    // The three items outside brand B2. Nearly every row below requires them to be missing, since
    // the link keeps only B2's item.
    const QStringList others{"P001", "P003", "P004"};
    for (const auto &[dialect, name] : testDialects()) {
        auto row = [&](const char *caption) {
            return std::ref(QTest::newRow(qPrintable(name + u' ' + QLatin1String(caption)))
                            << dialect);
        };
        row("stock") << K::Stock << G::None << QStringList{"P002", "Total Items :", "1"} << others;
        row("with price")
            << K::WithPrice << G::None
            << QStringList{"P002", "RETAIL", "12.00", "STAFF", "10.00", "Total Price Rows :", "2"}
            << others;
        row("with price by supplier")
            << K::WithPrice << G::DefaultSupplier << QStringList{"SUP2", "P002"} << others;
        row("by brand") << K::ByBrand << G::None
                        << QStringList{"Brand : B2", "P002", "Total Items :", "1"}
                        << QStringList{"Brand : B1", "Brand : B9"} + others;
        row("by category") << K::ByCategory << G::None << QStringList{"P002"} << others;
        row("by group") << K::ByGroup << G::None << QStringList{"P002"} << others;
        row("by department") << K::ByDepartment << G::None << QStringList{"P002"} << others;
        row("by supplier") << K::BySupplier << G::None << QStringList{"Supplier : SUP2", "P002"}
                           << QStringList{"Supplier : SUP1"} + others;
        // P002 has no additional barcode, so nothing is required to print, and the other items'
        // barcodes must be missing.
        row("by multiple barcode") << K::ByMultipleBarcode << G::None << QStringList()
                                   << QStringList{"111", "112", "333"} + others;
        row("by price change log")
            << K::ByPriceChangeLog << G::None << QStringList{"P002"} << others;
        row("by shelf") << K::ByShelf << G::None << QStringList{"Shelf : A2", "Apple Juice"}
                        << QStringList{"Shelf : A1", "Mango Tea", "Zebra Soap", "Kiwi Jam"};
        row("by last user change") << K::ByLastUserChange << G::None
                                   << QStringList{"User : U2", "Apple Juice", "Total Items :", "1"}
                                   << QStringList{"User : U1", "Mango Tea", "Kiwi Jam"};
    }
}

// Runs each listing for a request linked to brand B2, with no filter, so any narrowing comes from
// the link alone.
void TestStockListings::listingsKeepToTheLinkedBrands() {
    QFETCH(SqlDialect, dialect);
    QFETCH(StockListingKind, kind);
    QFETCH(StockPriceGrouping, grouping);
    QFETCH(QStringList, ordered);
    QFETCH(QStringList, absent);
    StockListingFixture fixture(dialect);
    QUORVEL_REQUIRE_STORE(fixture.store);
    QVERIFY2(fixture.start(), qPrintable(fixture.failures()));
    StockListingRequest request{kind, grouping, StockSortBy::PluCode, {}};
    // The link names the field M_BRAND and its allowed codes; here B2 is the only one.
    request.link = {QStringLiteral("M_BRAND"), {QStringLiteral("B2")}};
    StockListingMaster master(fixture.database(), request);
    QString errorText;
    const QString text = renderedListingText(master.document(), master, &errorText);
    QVERIFY2(errorText.isEmpty(), qPrintable(errorText));
    const QString fault = printedTextFault(text, ordered, absent);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestStockListings::openRangesTakeEveryCode_data() {
    QTest::addColumn<SqlDialect>("dialect");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QStringList>("ordered");
    QTest::addColumn<QStringList>("absent");
    for (const auto &[dialect, name] : testDialects()) {
        auto row = [&](const char *caption) {
            return std::ref(QTest::newRow(qPrintable(name + u' ' + QLatin1String(caption)))
                            << dialect);
        };
        // Run after addItemWithoutShelf, whose B1 item P005 has no shelf. An open range at both
        // ends still takes it, along with P001 and P003.
        row("one brand, shelf open both ends")
            << QStringList{"brand=B1..B1", "shelf=.."}
            << QStringList{"P001", "P003", "P005", "Total Items :", "3"}
            << QStringList{"P002", "P004"};
        // An empty from with B1 as the end leaves out B2's P002. The shelf range ..A2 takes every
        // shelf and the item on none.
        row("brand from the first, shelf to the last (the dialog's presets)")
            << QStringList{"brand=..B1", "shelf=..A2"}
            << QStringList{"P001", "P003", "P005", "Total Items :", "3"} << QStringList{"P002"};
        // Only P005 has no shelf, and an empty from takes it along with A1's P001 and P004.
        row("shelf to A1 takes the items on no shelf")
            << QStringList{"shelf=..A1"} << QStringList{"P001", "P004", "P005"}
            << QStringList{"P002", "P003"};
        // A range that starts at A2 takes no item without a shelf, so P005 is missing, as is A1's
        // P001.
        row("shelf from A2 to the last")
            << QStringList{"shelf=A2.."} << QStringList{"P002", "P003", "Total Items :", "2"}
            << QStringList{"P001", "P005"};
    }
}

// An empty "from" reads "from the first" and takes the items without a code; an empty "to"
// reads "to the last".
void TestStockListings::openRangesTakeEveryCode() {
    QFETCH(SqlDialect, dialect);
    QFETCH(QStringList, filters);
    QFETCH(QStringList, ordered);
    QFETCH(QStringList, absent);
    StockListingFixture fixture(dialect);
    QUORVEL_REQUIRE_STORE(fixture.store);
    // The && runs addItemWithoutShelf only once start() has succeeded; both report through
    // failures().
    QVERIFY2(fixture.start() && fixture.addItemWithoutShelf(), qPrintable(fixture.failures()));
    StockListingRequest request{
        StockListingKind::Stock, StockPriceGrouping::None, StockSortBy::PluCode, {}};
    for (const QString &filter : filters) {
        QString errorText;
        QVERIFY2(request.filter.setFromText(filter, &errorText), qPrintable(errorText));
    }
    StockListingMaster master(fixture.database(), request);
    QString errorText;
    const QString text = renderedListingText(master.document(), master, &errorText);
    QVERIFY2(errorText.isEmpty(), qPrintable(errorText));
    const QString fault = printedTextFault(text, ordered, absent);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestStockListings::criteriaOnlyWhenTheSettingsSaySo_data() {
    QTest::addColumn<bool>("withCriteria");
    // The row caption is the settings key that the withCriteria flag stands for.
    QTest::newRow("REPORT_WITH_FILTER_CRITERIA T") << true;
    QTest::newRow("not T") << false;
}

// Filtered either way; the criteria print only when the settings ask for them.
void TestStockListings::criteriaOnlyWhenTheSettingsSaySo() {
    QFETCH(bool, withCriteria);
    StockListingFixture fixture(SqlDialect::Sqlite);
    QUORVEL_REQUIRE_STORE(fixture.store);
    QVERIFY2(fixture.start(), qPrintable(fixture.failures()));
    StockListingRequest request{
        StockListingKind::Stock, StockPriceGrouping::None, StockSortBy::PluCode, {}};
    // Sets the range directly rather than through setFromText; B2..B2 keeps only Apple Juice.
    request.filter.brand = StockRange{QStringLiteral("B2"), QStringLiteral("B2")};
    StockListingMaster master(fixture.database(), request);
    // QTemporaryDir removes itself and its files when it goes out of scope. Both folders point
    // into it, so the rendered PDF and anything the render writes stay inside it.
    QTemporaryDir dir;
    ListingSettings settings;
    settings.programFolder = dir.path();
    settings.listingFolder = dir.path();
    settings.withFilterCriteria = withCriteria;
    const QString file = dir.filePath(QStringLiteral("listing.pdf"));
    NullProgress progress;
    // The render must report done(); the PDF is then read back as text.
    QVERIFY(renderListing(master.document(), ReportFormat::Pdf, file, 0, master, settings,
                          QString(), progress)
                .done());
    const QString text = pdfText(file);
    // These two checks hold either way: the filter narrows the listing whatever the setting says.
    QVERIFY(text.contains(QStringLiteral("Apple Juice")));
    QVERIFY(!text.contains(QStringLiteral("Zebra Soap")));
    // The criteria heading and the brand line print exactly when withCriteria is set.
    QCOMPARE(text.contains(QStringLiteral("Filter Criteria :-")), withCriteria);
    QCOMPARE(text.contains(QStringLiteral("Brand       : B2 To B2")), withCriteria);
}

void TestStockListings::typedBoundsMustBeNumbers_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("message");
    QTest::newRow("mark-up") << "markup=abc..999"
                             << "Mark Up % must be a number: \"abc\" is not one.";
    QTest::newRow("mark-down") << "markdown=-999..9x"
                               << "Mark Down % must be a number: \"9x\" is not one.";
    // A negative decimal and a bound with a space before it both count as numbers, so validate
    // passes and leaves errorText empty.
    QTest::newRow("numbers") << "markup=-5.5.. 12" << QString();
}

void TestStockListings::typedBoundsMustBeNumbers() {
    QFETCH(QString, filter);
    QFETCH(QString, message);
    StockListingFilter ranges;
    QString errorText;
    // setFromText accepts every row; the number check happens only in validate.
    QVERIFY(ranges.setFromText(filter, &errorText));
    // validate returns true exactly when no message is expected. The same errorText must then
    // equal the message, or stay empty on the passing row.
    QCOMPARE(ranges.validate(&errorText), message.isEmpty());
    QCOMPARE(errorText, message);
}

void TestStockListings::enabledFields_data() {
    QTest::addColumn<StockListingKind>("kind");
    QTest::addColumn<StockPriceGrouping>("grouping");
    QTest::addColumn<bool>("sortFixed");
    QTest::addColumn<QString>("enabled"); // B C G D L S U W T H X: brand, category, group,
                                          // department, level, supplier, up, down, change
                                          // dates, shelf, tax
    using K = StockListingKind;
    using G = StockPriceGrouping;
    // Captions start with the kind's number, as the loop below builds them with int(kind).
    QTest::newRow("0 stock") << K::Stock << G::None << false << "BCGDLH";
    QTest::newRow("1 with price") << K::WithPrice << G::None << true << "BCGDLUWHX";
    QTest::newRow("1 grouped by brand") << K::WithPrice << G::Brand << true << "BCGDLUWHX";
    QTest::newRow("1 grouped by supplier")
        << K::WithPrice << G::DefaultSupplier << true << "BCGDLSUWHX";
    // The six classification listings share one set of enabled fields and a free sort.
    for (K kind :
         {K::ByBrand, K::ByCategory, K::ByGroup, K::ByDepartment, K::ByMultipleBarcode, K::ByShelf})
        QTest::newRow(qPrintable(QStringLiteral("%1 by classification").arg(int(kind))))
            << kind << G::None << false << "BCGDLH";
    // The by-supplier listing enables only price level, supplier and shelf, and its sort is fixed.
    QTest::newRow("6 by supplier") << K::BySupplier << G::None << true << "LSH";
    QTest::newRow("8 price change log") << K::ByPriceChangeLog << G::None << true << "BCGDLUWTHX";
    QTest::newRow("10 last user") << K::ByLastUserChange << G::None << false << "BCGDLTH";
}

void TestStockListings::enabledFields() {
    QFETCH(StockListingKind, kind);
    QFETCH(StockPriceGrouping, grouping);
    QFETCH(bool, sortFixed);
    QFETCH(QString, enabled);
    using F = StockFilterField;
    const std::pair<QChar, F> letters[] = {
        {u'B', F::Brand},       {u'C', F::Category}, {u'G', F::Group},  {u'D', F::Department},
        {u'L', F::PriceLevel},  {u'S', F::Supplier}, {u'U', F::MarkUp}, {u'W', F::MarkDown},
        {u'T', F::ChangeDates}, {u'H', F::Shelf},    {u'X', F::TaxCode}};
    const StockFilterFields fields = StockListings::enabledFields(kind, grouping);
    // Each field is checked both ways: it must be enabled exactly when its letter appears, so an
    // extra enabled field fails as surely as a missing one. The failure message names the letter.
    for (const auto &[letter, field] : letters)
        QVERIFY2(fields.has(field) == enabled.contains(letter), qPrintable(QString(letter)));
    // Rows whose sortFixed is true are those whose listing prints in Plu Code order whatever the
    // request asks for.
    QCOMPARE(StockListings::sortIsFixed(kind), sortFixed);
}

void TestStockListings::dataFileLines_data() {
    QTest::addColumn<SqlDialect>("dialect");
    QTest::addColumn<StockListingKind>("kind");
    QTest::addColumn<StockPriceGrouping>("grouping");
    // The heading line (the titles the printed listing shows), then lines the file holds.
    QTest::addColumn<QStringList>("lines");
    using K = StockListingKind;
    using G = StockPriceGrouping;
    // Each total cost is quantity times unit cost: P003's 7 at 3.75 give 26.25, and P002's 7 at
    // 2.50 give 17.50.
    for (const auto &[dialect, name] : testDialects()) {
        auto row = [&](const char *caption) {
            return std::ref(QTest::newRow(qPrintable(name + u' ' + QLatin1String(caption)))
                            << dialect);
        };
        // P001 costs 1.25: its STAFF row of 7 costs 8.75, its RETAIL row of 1 costs 1.25.
        row("with price: the price rows' total cost")
            << K::WithPrice << G::None
            << QStringList{"PLU CODE,DESCRIPTION,BARCODE,ALU,UNIT COST,ORDER COST,SHELF,TAX,"
                           "LEVEL,QTY,OF QTY,PRICE,PROFIT,MARK UP %,MARK DOWN %,PRICES.TAX,"
                           "TOTAL COST",
                           "P001,Zebra Soap,990001,,1.25,,A1,,RETAIL,1.000,1.000,11.00,1.00,20.00,"
                           "0.00,S7,1.25",
                           "P001,Zebra Soap,990001,,1.25,,A1,,STAFF,7.000,7.000,9.00,1.00,5.00,"
                           "0.00,S7,8.75",
                           "P003,Mango Tea,990003,,3.75,,A2,,STAFF,7.000,7.000,11.00,1.00,5.00,"
                           "0.00,S7,26.25"};
        // Kiwi Jam (P004, 5.00) is of brand B9, which MAS_BRAND lacks.
        row("price groups by brand: the group's code and name")
            << K::WithPrice << G::Brand
            << QStringList{"M_GROUPBY,M_GROUPBY_NAME,PLU CODE,DESCRIPTION,LEVEL,QTY,OF QTY,"
                           "PRICE,PROFIT,MARK UP %,MARK DOWN %,COST,TOTAL COST",
                           "B1,Alpha Brand,P003,Mango Tea,STAFF,7.000,7.000,11.00,1.00,5.00,0.00,"
                           "3.75,26.25",
                           "B2,Beta Brand,P002,Apple Juice,STAFF,7.000,7.000,10.00,1.00,5.00,0.00,"
                           "2.50,17.50",
                           "B9,<Not Found>,P004,Kiwi Jam,RETAIL,1.000,1.000,14.00,1.00,20.00,0.00,"
                           "5.00,5.00"};
    }
}

// The data file of a listing: a column of its own for every value, in the order of the heading
// line, with the group's code and name on every line of a grouped listing.
void TestStockListings::dataFileLines() {
    QFETCH(SqlDialect, dialect);
    QFETCH(StockListingKind, kind);
    QFETCH(StockPriceGrouping, grouping);
    QFETCH(QStringList, lines);
    StockListingFixture fixture(dialect);
    QUORVEL_REQUIRE_STORE(fixture.store);
    QVERIFY2(fixture.start(), qPrintable(fixture.failures()));
    // The last two members are left empty, so the listing has neither a filter nor a link.
    StockListingMaster master(fixture.database(), {kind, grouping, StockSortBy::PluCode, {}, {}});
    QTemporaryDir dir;
    ListingSettings settings;
    settings.programFolder = dir.path();
    settings.listingFolder = dir.path();
    // The four pictures set the number formats of the expected lines: three decimals as in 7.000,
    // and two as in 8.75.
    settings.pictures = {{QStringLiteral("QTY_PICTURE"), QStringLiteral("0.000")},
                         {QStringLiteral("AMT_PICTURE"), QStringLiteral("0.00")},
                         {QStringLiteral("COS_PICTURE"), QStringLiteral("0.00")},
                         {QStringLiteral("RAT_PICTURE"), QStringLiteral("0.00")}};
    const QString file = dir.filePath(QStringLiteral("listing.csv"));
    NullProgress progress;
    const ReportOutcome outcome = renderListing(master.document(), ReportFormat::Csv, file, 0,
                                                master, settings, QString(), progress);
    QVERIFY2(outcome.done(), qPrintable(outcome.errorText));
    QFile csv(file);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // Lines are split on CRLF; any empty entry after the last line matters to neither check below.
    const QStringList written = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"));
    // The heading must be the file's first line, exactly.
    QCOMPARE(written.first(), lines.first());
    // Each expected line only has to appear somewhere in the file, in any order; the file may hold
    // lines that are not listed. A failure prints the missing line and then the whole file.
    for (const QString &line : lines.mid(1))
        QVERIFY2(written.contains(line), qPrintable(line + u'\n' + written.join(u'\n')));
}

QTEST_MAIN(TestStockListings)
#include "tst_stocklistings.moc"
