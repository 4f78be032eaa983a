#include "core/Progress.h"
#include "data/DatabaseConnection.h"
#include "data/TableCatalogue.h"
#include "data/report/ListingMaster.h"
#include "data/report/ReportDocument.h"
#include "data/report/ReportLayoutJson.h"
#include "data/report/SqlRowSource.h"
#include "masters/users/UserListings.h"
#include "promotion/PromotionListings.h"
#include "setup/DemoData.h"
#include "shell/WindowCatalogue.h"
#include "stock/listing/StockListingMaster.h"
#include "support/TestStore.h"

#include <QSet>
#include <QTest>

// Every default listing layout printed over the sample chain, as the listing dialog and the
// command-line tool print it: no title, value or footer it prints is wider than its box (or,
// wrapped, taller), since the printed page would cut it.
class TestListingLayoutFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void printsEveryTextWithinItsBox_data();
    void printsEveryTextWithinItsBox();

private:
    // The rows the document's listing prints, and the layout they are printed with.
    ListingRowSet rowsOf(const ListingDocument &document, const ReportLayout &layout,
                         const QSqlDatabase &database);

    std::unique_ptr<TestStore> m_store;
    std::unique_ptr<ListingMaster> m_master;
};

void TestListingLayoutFit::initTestCase() {
    m_store = std::make_unique<TestStore>(SqlDialect::Sqlite);
    QVERIFY2(m_store->isReady(), qPrintable(m_store->errorText()));
    DatabaseConnection connection(QStringLiteral("CoDemoDB"), DatabaseAlias::QuorSys,
                                  m_store->settings());
    NullProgress progress;
    const DemoDataResult result = DemoData::install(connection, 40, progress);
    QVERIFY2(result.ok, qPrintable(result.errorText));
}

void TestListingLayoutFit::cleanupTestCase() {
    m_master.reset();
    m_store.reset();
}

void TestListingLayoutFit::printsEveryTextWithinItsBox_data() {
    QTest::addColumn<int>("index");
    QSet<QString> seen;
    const QList<ListingDocument> &documents = WindowCatalogue::listingDocuments();
    for (int i = 0; i < documents.size(); ++i) {
        if (!seen.contains(documents.at(i).templateName)) {
            seen.insert(documents.at(i).templateName);
            QTest::newRow(qPrintable(documents.at(i).templateName)) << i;
        }
    }
}

ListingRowSet TestListingLayoutFit::rowsOf(const ListingDocument &document,
                                           const ReportLayout &layout,
                                           const QSqlDatabase &database) {
    m_master.reset();
    if (const auto stockKind = StockListings::kindOf(document.name)) {
        StockListingRequest request;
        request.kind = *stockKind;
        if (document.templateName != StockListings::document(*stockKind).templateName)
            request.grouping = StockPriceGrouping::Brand;
        m_master = std::make_unique<StockListingMaster>(database, request);
    } else if (const auto promotionKind = PromotionListings::kindOf(document.name)) {
        m_master = std::make_unique<PromotionListingMaster>(database, *promotionKind);
    } else if (document.name == UserByGroupListing::kDocument) {
        m_master = std::make_unique<UserByGroupListing>(database);
    }
    if (m_master)
        return m_master->listingRowsFor(layout);
    ListingRowSet rows;
    rows.rows = document.tableRows(database);
    return rows;
}

void TestListingLayoutFit::printsEveryTextWithinItsBox() {
    QFETCH(int, index);
    const ListingDocument &document = WindowCatalogue::listingDocuments().at(index);
    ReportLayout layout;
    QString errorText;
    QVERIFY2(ReportLayoutJson::load(document.builtInLayout(), &layout, &errorText),
             qPrintable(errorText));
    const TableDef *table = TableCatalogue::instance().table(document.table);
    QVERIFY(table);
    DatabaseConnection connection(QStringLiteral("CoFitDB"), table->alias, m_store->settings());
    QVERIFY2(connection.isOpen(), qPrintable(connection.errorText()));

    ReportValues values;
    values.printedAt = QDateTime(QDate(2024, 12, 28), QTime(23, 58, 59));
    values.companyLine = QStringLiteral("Quorvel Trading Sdn Bhd 201901012345 (1234567-X)");
    values.userLabel = QStringLiteral("* [ ADMIN ] Administrator *");
    values.filterCriteria = QStringLiteral("Filter Criteria :-\n\rBrand From B001 To B999\n\r");
    ListingRowSet rows = rowsOf(document, layout, connection.database());
    if (m_master)
        values.parameters = m_master->listingParameters();
    ReportDocument report(layout, *rows.rows, values);
    report.setChildRows(rows.children);
    QList<ReportTextOverflow> overflows;
    NullProgress progress;
    const ReportOutcome outcome = report.findOverflows(&overflows, progress);
    QVERIFY2(outcome.done(), qPrintable(outcome.errorText));
    QVERIFY2(outcome.pageCount > 0, "nothing printed");

    QStringList cut;
    QSet<QString> told;
    for (const ReportTextOverflow &overflow : std::as_const(overflows)) {
        if (told.contains(overflow.text))
            continue;
        told.insert(overflow.text);
        cut.append(QStringLiteral("page %1: \"%2\" needs %3x%4 mm, has %5x%6")
                       .arg(overflow.page)
                       .arg(overflow.text)
                       .arg(overflow.needed.width(), 0, 'f', 1)
                       .arg(overflow.needed.height(), 0, 'f', 1)
                       .arg(overflow.box.width(), 0, 'f', 1)
                       .arg(overflow.box.height(), 0, 'f', 1));
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    rows = {};
    m_master.reset();
}

QTEST_MAIN(TestListingLayoutFit)
#include "tst_listinglayoutfit.moc"
