/*
 * Drives the stock Filter dialog over the fixture store. init builds a fresh fixture and shows a
 * TdlgStockFilter whose open callback records the request, the template name and the rendered
 * listing text, or the render error. ScriptedMessages collects the messages the dialog raises.
 * Each test finds widgets by object name, sets them, clicks OK, then checks what the callback
 * recorded or the collected messages. cleanup destroys the dialog before the fixture.
 */
#include "stock/listing/StockListingFixture.h"

#include "core/ScriptedMessages.h"
#include "stock/listing/StockListingMaster.h"
#include "stock/listing/ui/TdlgStockFilter.h"
#include "support/PdfText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <optional>

// The "Filter" dialog over a small store: which pairs each listing enables, the presets of the
// first opening, the refusal of typed bounds that are not numbers, and what OK hands on.
class TestTdlgStockFilter : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listingEnablesItsPairs_data();
    void listingEnablesItsPairs();
    void firstOpeningPresetsThePanel();
    void typedBoundThatIsNoNumberIsRefused();
    void okHandsOnTheChosenListing();
    void filteredListingPrintsWithEmptyFroms_data();
    void filteredListingPrintsWithEmptyFroms();

private:
    // Finds a descendant widget by object name. A missing name aborts the run through qFatal,
    // naming the widget, rather than going on with a null pointer.
    template <typename T> T *child(const QString &name) {
        T *widget = m_dialog->findChild<T *>(name);
        if (!widget)
            qFatal("no %s", qPrintable(name));
        return widget;
    }
    // Most tests tick the Filter box first: when it is unticked, OK hands on an empty filter.
    void tickFilter() { child<QCheckBox>(QStringLiteral("chkFilter"))->setChecked(true); }

    std::unique_ptr<StockListingFixture> m_fixture;
    ScriptedMessages m_messages;
    std::unique_ptr<TdlgStockFilter> m_dialog;
    // Stays empty until the callback runs, so a test can tell whether OK opened a listing.
    std::optional<StockListingRequest> m_opened;
    QString m_openedTemplate;
    // Holds the rendered listing text, or the render's error text when rendering failed.
    QString m_printed;
};

// Runs before each test, so every test starts with a fresh store, a fresh dialog and no recorded
// listing.
void TestTdlgStockFilter::init() {
    m_fixture = std::make_unique<StockListingFixture>(SqlDialect::Sqlite);
    QVERIFY2(m_fixture->store.isReady(), qPrintable(m_fixture->store.errorText()));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->failures()));
    m_messages.clear();
    m_opened.reset();
    m_printed.clear();
    m_dialog = std::make_unique<TdlgStockFilter>(
        m_fixture->database(),
        [this](StockListingMaster &master, QWidget *) {
            m_opened = master.request();
            m_openedTemplate = master.document().templateName;
            QString errorText;
            m_printed = renderedListingText(master.document(), master, &errorText);
            // Storing the error in place of the text makes later text checks fail with the error
            // in view.
            if (!errorText.isEmpty())
                m_printed = errorText;
        },
        m_messages);
    m_dialog->show();
}

void TestTdlgStockFilter::cleanup() {
    // The dialog was built on the fixture's database, so it is destroyed before the fixture.
    m_dialog.reset();
    m_fixture.reset();
}

void TestTdlgStockFilter::listingEnablesItsPairs_data() {
    // listing is the row chosen in lstListing and grouping is the index set in cmbGroupBy; per its
    // caption, grouping 5 is the default-supplier grouping.
    QTest::addColumn<int>("listing");
    QTest::addColumn<int>("grouping");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<bool>("sortChoice");
    const QStringList plain{"Brand", "Category", "Group", "Department", "Shelf", "PriceLevel"};
    const QStringList priced = plain + QStringList{"MarkUp", "MarkDown", "TaxCode"};
    QTest::newRow("Stock Listing") << 0 << 0 << plain << true;
    QTest::newRow("With Price") << 1 << 0 << priced << false;
    QTest::newRow("With Price by Default Supplier")
        << 1 << 5 << priced + QStringList{"Supplier"} << false;
    QTest::newRow("By Brand") << 2 << 0 << plain << true;
    QTest::newRow("By Department") << 5 << 0 << plain << true;
    QTest::newRow("By Supplier") << 6 << 0 << QStringList{"Supplier", "Shelf", "PriceLevel"}
                                 << false;
    QTest::newRow("By Multiple Barcode") << 7 << 0 << plain << true;
    QTest::newRow("By Price Change Log") << 8 << 0 << priced + QStringList{"Change"} << false;
    QTest::newRow("by Shelf") << 9 << 0 << plain << true;
    QTest::newRow("by Last User Change") << 10 << 0 << plain + QStringList{"Change"} << true;
}

void TestTdlgStockFilter::listingEnablesItsPairs() {
    QFETCH(int, listing);
    QFETCH(int, grouping);
    QFETCH(QStringList, enabled);
    QFETCH(bool, sortChoice);
    tickFilter();
    child<QListWidget>(QStringLiteral("lstListing"))->setCurrentRow(listing);
    auto *groupBy = child<QComboBox>(QStringLiteral("cmbGroupBy"));
    // The group-by choice shows only for row 1, the with-price listing.
    QCOMPARE(groupBy->isVisible(), listing == 1);
    QCOMPARE(groupBy->currentIndex(), 0); // reset on every choice of listing
    groupBy->setCurrentIndex(grouping);
    const QStringList all{"Brand",  "Category", "Group",  "Department", "PriceLevel", "Supplier",
                          "MarkUp", "MarkDown", "Change", "Shelf",      "TaxCode"};
    for (const QString &pair : all) {
        for (const QString &end : {QStringLiteral("From"), QStringLiteral("To")}) {
            // Each pair must have exactly one From and one To widget, whether a combo, line edit
            // or date edit, and each must be enabled exactly when the pair is listed.
            const QList<QWidget *> found = m_dialog->findChildren<QWidget *>(
                QRegularExpression(QStringLiteral("^(cmb|edt|dtp)") + pair + end + u'$'));
            QVERIFY2(found.size() == 1, qPrintable(pair));
            const QWidget *bound = found.first();
            QVERIFY2(bound->isEnabled() == enabled.contains(pair), qPrintable(pair + end));
        }
    }
    auto *sortBy = child<QComboBox>(QStringLiteral("cmbSortBy"));
    QCOMPARE(sortBy->isEnabled(), sortChoice);
    // When the sort cannot be chosen, it shows Plu Code.
    if (!sortChoice)
        QCOMPARE(sortBy->currentText(), QStringLiteral("Plu Code"));
}

void TestTdlgStockFilter::firstOpeningPresetsThePanel() {
    tickFilter();
    const QList<std::pair<QString, QString>> lastCodes{
        {"Brand", "B2"},         {"Category", "C1"},   {"Group", "G1"}, {"Department", "D1"},
        {"PriceLevel", "STAFF"}, {"Supplier", "SUP2"}, {"Shelf", "A2"}, {"TaxCode", "S7"}};
    // On first opening, each From picker is blank and each To picker holds its table's last code.
    for (const auto &[pair, last] : lastCodes) {
        QCOMPARE(
            child<QComboBox>(QStringLiteral("cmb") + pair + QStringLiteral("From"))->currentText(),
            QString());
        QCOMPARE(
            child<QComboBox>(QStringLiteral("cmb") + pair + QStringLiteral("To"))->currentText(),
            last);
    }
    QCOMPARE(child<QLineEdit>(QStringLiteral("edtMarkUpFrom"))->text(), QStringLiteral("-999"));
    QCOMPARE(child<QLineEdit>(QStringLiteral("edtMarkDownTo"))->text(), QStringLiteral("999"));
    // Both change dates start at today.
    QCOMPARE(child<QDateEdit>(QStringLiteral("dtpChangeFrom"))->date(), QDate::currentDate());
    QCOMPARE(child<QDateEdit>(QStringLiteral("dtpChangeTo"))->date(), QDate::currentDate());
}

void TestTdlgStockFilter::typedBoundThatIsNoNumberIsRefused() {
    tickFilter();
    // Row 1, the with-price listing, enables the mark-down bounds. A bound that is not a number
    // makes OK show one message and open no listing.
    child<QListWidget>(QStringLiteral("lstListing"))->setCurrentRow(1);
    child<QLineEdit>(QStringLiteral("edtMarkDownFrom"))->setText(QStringLiteral("ten"));
    child<QPushButton>(QStringLiteral("bbtnOK"))->click();
    QVERIFY(!m_opened);
    QCOMPARE(m_messages.texts(),
             QStringList{QStringLiteral("Mark Down % must be a number: \"ten\" is not one.")});
}

void TestTdlgStockFilter::okHandsOnTheChosenListing() {
    // The listing is chosen before the grouping because choosing a listing resets cmbGroupBy to 0.
    child<QListWidget>(QStringLiteral("lstListing"))->setCurrentRow(1);
    child<QComboBox>(QStringLiteral("cmbGroupBy"))->setCurrentIndex(1);
    tickFilter();
    // Only From is set; To is still preset to the last brand code, B2, so the range handed on is
    // B2..B2.
    child<QComboBox>(QStringLiteral("cmbBrandFrom"))->setCurrentText(QStringLiteral("B2"));
    child<QPushButton>(QStringLiteral("bbtnOK"))->click();
    QVERIFY2(m_opened, qPrintable(m_messages.texts().join(u'\n')));
    QCOMPARE(m_openedTemplate, QStringLiteral("Stock With Price Group"));
    QCOMPARE(m_opened->grouping, StockPriceGrouping::Brand);
    QVERIFY(m_opened->filter.brand);
    QCOMPARE(m_opened->filter.brand->from, QStringLiteral("B2"));
    QCOMPARE(m_opened->filter.brand->to, QStringLiteral("B2"));
    // The preset mark-up bound is handed on even though nothing was typed into it.
    QCOMPARE(m_opened->filter.markUp->from, QStringLiteral("-999"));

    // Unticked, nothing narrows the listing.
    child<QCheckBox>(QStringLiteral("chkFilter"))->setChecked(false);
    // The second OK runs the callback again and overwrites m_opened.
    child<QPushButton>(QStringLiteral("bbtnOK"))->click();
    QVERIFY(m_opened->filter.isEmpty());
}

void TestTdlgStockFilter::filteredListingPrintsWithEmptyFroms_data() {
    QTest::addColumn<int>("listing");
    // A blank brand leaves both pickers as preset: From empty, To the last code.
    QTest::addColumn<QString>("brand"); // typed into both brand pickers; empty: left as preset
    QTest::addColumn<QStringList>("ordered");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("Stock Listing, one brand")
        << 0 << "B1" << QStringList{"P001", "P003", "P005", "Total Items :", "3"}
        << QStringList{"P002", "P004"};
    // The "to" pickers stop at the last code: brand B2 leaves out B9's P004.
    QTest::newRow("With Price, the presets untouched")
        << 1 << QString()
        << QStringList{"P001", "RETAIL", "P002", "P003", "P005", "Total Items :", "4"}
        << QStringList{"P004"};
}

// Ticking "Filter" and choosing only some "from" pickers prints every item in the ranges,
// those on no shelf included.
void TestTdlgStockFilter::filteredListingPrintsWithEmptyFroms() {
    QFETCH(int, listing);
    QFETCH(QString, brand);
    QFETCH(QStringList, ordered);
    QFETCH(QStringList, absent);
    // Adds P005, a B1 item on no shelf, which every row here expects to print.
    QVERIFY2(m_fixture->addItemWithoutShelf(), qPrintable(m_fixture->failures()));
    // The test uses real mouse and key events, so the window must be on screen before clicking.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    auto *listings = child<QListWidget>(QStringLiteral("lstListing"));
    // Clicks the centre of the chosen item's rectangle inside the list's viewport.
    QTest::mouseClick(listings->viewport(), Qt::LeftButton, {},
                      listings->visualItemRect(listings->item(listing)).center());
    auto *filter = child<QCheckBox>(QStringLiteral("chkFilter"));
    // Clicks near the box's left edge at mid-height so the click lands on the tick box.
    QTest::mouseClick(filter, Qt::LeftButton, {}, QPoint(5, filter->height() / 2));
    QVERIFY(filter->isChecked());
    if (!brand.isEmpty()) {
        for (const QString &end : {QStringLiteral("From"), QStringLiteral("To")}) {
            auto *picker = child<QComboBox>(QStringLiteral("cmbBrand") + end);
            picker->setFocus();
            // Typing into the focused editable combo must leave exactly the brand as its text.
            QTest::keyClicks(picker, brand);
            QCOMPARE(picker->currentText(), brand);
        }
    }
    QTest::mouseClick(child<QPushButton>(QStringLiteral("bbtnOK")), Qt::LeftButton);
    QVERIFY2(m_opened, qPrintable(m_messages.texts().join(u'\n')));
    const QString fault = printedTextFault(m_printed, ordered, absent);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(TestTdlgStockFilter)
#include "tst_tdlgstockfilter.moc"
