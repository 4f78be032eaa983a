#include "core/Progress.h"
#include "core/RunningConfig.h"
#include "data/DatabaseConnection.h"
#include "data/TableCatalogue.h"
#include "data/report/ListingMaster.h"
#include "data/report/ListingSettings.h"
#include "data/report/ReportDocument.h"
#include "data/report/ReportLayoutJson.h"
#include "data/report/SqlRowSource.h"
#include "masters/users/UserListings.h"
#include "promotion/PromotionListings.h"
#include "setup/DemoData.h"
#include "shell/WindowCatalogue.h"
#include "stock/listing/StockListingMaster.h"
#include "support/PdfText.h"
#include "support/TestStore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <map>

#include <QSet>
#include <QTest>

namespace {

// The widest value a column holds, the same for every column of a kind and width, so that codes
// still join their tables: a code at its full width in capitals and digits, a text of capital
// words, a memo of three such lines, a barcode of digits, an amount of five whole digits and a
// quantity of three (whose product, an item's total cost, is then in the hundred millions), a
// count or line number of four.
QVariant widestValue(const ColumnDef &column) {
    const QString name = column.name.toUpper();
    static const QStringList texts{"DESC", "REMARK",    "NAME",   "ADDR",   "EMAIL", "WEB",
                                   "NOTE", "REFERENCE", "HEADER", "FOOTER", "TITLE"};
    const bool text = std::any_of(texts.cbegin(), texts.cend(),
                                  [&](const QString &part) { return name.contains(part); });
    auto repeated = [](const QString &pattern, int length) {
        QString value;
        while (value.size() < length)
            value += pattern;
        value.truncate(length);
        if (value.endsWith(u' '))
            value.back() = u'X';
        return value;
    };
    switch (column.type) {
    case ColumnType::Char:
    case ColumnType::Varchar:
        if (column.length == 1)
            return QStringLiteral("T");
        if (name.endsWith(QLatin1String("PLULINKID")))
            return repeated(QStringLiteral("WK0123456789"), 15) + u'-' +
                   repeated(QStringLiteral("WK0123456789"), column.length - 16);
        if (name.contains(QLatin1String("BARCODE")))
            return repeated(QStringLiteral("9555400000016"), column.length);
        return repeated(text ? QStringLiteral("MAXIMUM WIDTH ") : QStringLiteral("WK0123456789"),
                        column.length);
    case ColumnType::TextBlob:
        return QStringLiteral("WIDESTLINE\r\nWIDESTLINE\r\nWIDESTLINE\r\n");
    case ColumnType::Double:
        return name.contains(QLatin1String("QTY")) ? 999.999 : 99999.99;
    case ColumnType::SmallInt:
        return 9999;
    case ColumnType::Integer:
        return 9999;
    case ColumnType::DateTime:
        return QDateTime(QDate(2024, 12, 28), QTime(23, 58, 59));
    case ColumnType::BinaryBlob:
        break;
    }
    return {};
}

// One row of widest values in every table of the store; in a promotion table one for each type
// the listings print.
QStringList installWidestRows(const QSqlDatabase &database) {
    QStringList refused;
    for (const TableDef &table : TableCatalogue::instance().tables()) {
        const QStringList types = table.name.startsWith(QLatin1String("MAS_PROMOTION")) &&
                                          table.column(QStringLiteral("M_PROMTYPE"))
                                      ? QStringList{"PW", "MB", "BX", "QP"}
                                      : QStringList{QString()};
        for (const QString &type : types) {
            QStringList columns;
            QVariantList values;
            for (const ColumnDef &column : table.columns) {
                const QVariant value =
                    column.name == u"M_PROMTYPE" ? QVariant(type) : widestValue(column);
                if (value.isValid()) {
                    columns.append(column.name);
                    values.append(value);
                }
            }
            QSqlQuery insert(database);
            insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table.name, columns.join(QStringLiteral(", ")),
                                    QStringList(columns.size(), QStringLiteral("?"))
                                        .join(QStringLiteral(", "))));
            for (const QVariant &value : std::as_const(values))
                insert.addBindValue(value);
            if (!insert.exec())
                refused.append(table.name + QStringLiteral(": ") + insert.lastError().text());
        }
    }
    return refused;
}

} // namespace

// Every default listing layout printed over the sample chain and a row of the widest values in
// every table, as the listing dialog and the command-line tool print it, on both engines: no
// title, value or footer it prints is wider than its box (or, wrapped, taller), since the
// printed page would cut it. Each column shows the widest value it can hold whole.
class TestListingLayoutFit : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void printsEveryTextWithinItsBox_data();
    void printsEveryTextWithinItsBox();

private:
    // The store of the engine, made once: the sample chain and the widest rows.
    TestStore *storeOf(SqlDialect dialect, QString *errorText);
    // The rows the document's listing prints, and the layout they are printed with.
    ListingRowSet rowsOf(const ListingDocument &document, const ReportLayout &layout,
                         const QSqlDatabase &database);

    std::map<SqlDialect, std::unique_ptr<TestStore>> m_stores;
    std::unique_ptr<ListingMaster> m_master;
};

TestStore *TestListingLayoutFit::storeOf(SqlDialect dialect, QString *errorText) {
    auto &store = m_stores[dialect];
    if (store)
        return store.get();
    store = std::make_unique<TestStore>(dialect);
    if (!store->isReady())
        return store.get();
    DatabaseConnection connection(QStringLiteral("CoDemoDB"), DatabaseAlias::QuorSys,
                                  store->settings());
    NullProgress progress;
    const DemoDataResult result = DemoData::install(connection, 40, progress);
    if (!result.ok) {
        *errorText = result.errorText;
        return nullptr;
    }
    const QStringList refused = installWidestRows(connection.database());
    if (!refused.isEmpty()) {
        *errorText = refused.join(u'\n');
        return nullptr;
    }
    return store.get();
}

void TestListingLayoutFit::cleanup() {
    m_master.reset();
}

void TestListingLayoutFit::printsEveryTextWithinItsBox_data() {
    QTest::addColumn<SqlDialect>("dialect");
    QTest::addColumn<int>("index");
    for (SqlDialect dialect : {SqlDialect::Sqlite, SqlDialect::Postgres}) {
        QSet<QString> seen;
        const QList<ListingDocument> &documents = WindowCatalogue::listingDocuments();
        for (int i = 0; i < documents.size(); ++i) {
            if (!seen.contains(documents.at(i).templateName)) {
                seen.insert(documents.at(i).templateName);
                QTest::addRow("%s, %s", dialect == SqlDialect::Sqlite ? "sqlite" : "postgres",
                              qPrintable(documents.at(i).templateName))
                    << dialect << i;
            }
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
    QFETCH(SqlDialect, dialect);
    QFETCH(int, index);
    QString storeError;
    TestStore *store = storeOf(dialect, &storeError);
    QVERIFY2(store, qPrintable(storeError));
    QUORVEL_REQUIRE_STORE(*store);
    const ListingDocument &document = WindowCatalogue::listingDocuments().at(index);
    ReportLayout layout;
    QString errorText;
    QVERIFY2(ReportLayoutJson::load(document.builtInLayout(), &layout, &errorText),
             qPrintable(errorText));
    const TableDef *table = TableCatalogue::instance().table(document.table);
    QVERIFY(table);
    DatabaseConnection connection(QStringLiteral("CoFitDB"), table->alias, store->settings());
    QVERIFY2(connection.isOpen(), qPrintable(connection.errorText()));

    ListingSettings settings = ListingSettings::fromConfig(RunningConfig(), QString());
    // The pictures with thousands separators, which print the widest numbers.
    for (auto picture = settings.pictures.begin(); picture != settings.pictures.end(); ++picture)
        *picture = picture.key() == u"QTY_PICTURE" ? QStringLiteral("#,##0.000")
                                                   : QStringLiteral("#,##0.00");
    settings.companyLine = QStringLiteral("Quorvel Trading Sdn Bhd 201901012345 (1234567-X)");
    settings.withFilterCriteria = true;
    ReportValues values =
        settings.reportValues(QStringLiteral("* [ ADMIN ] Administrator *"),
                              QStringLiteral("Filter Criteria :-\n\rBrand From B001 To B999\n\r"));
    values.printedAt = QDateTime(QDate(2024, 12, 28), QTime(23, 58, 59));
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

    const QStringList cut = describeOverflows(overflows);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    rows = {};
    m_master.reset();
}

QTEST_MAIN(TestListingLayoutFit)
#include "tst_listinglayoutfit.moc"
