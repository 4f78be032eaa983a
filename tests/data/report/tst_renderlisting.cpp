/*
 * Renders a master file's listing from start to finish for each SQL dialect the test store
 * supports, then checks one failure case. storeListing opens a connection on the test store and
 * inserts two store rows. It points the listing settings at a temporary folder and takes the Store
 * document from the window catalogue. It then passes the document's table rows to renderListing
 * twice, once for CSV and once for PDF, and reads each output back. missingLayoutFails asks for a
 * Region variant that has no layout file, and expects a failed outcome and no output file.
 */
#include "core/Progress.h"
#include "data/DatabaseConnection.h"
#include "data/report/ListingDocument.h"
#include "data/report/ListingSettings.h"
#include "data/report/RenderListing.h"
#include "data/report/SqlRowSource.h"
#include "shell/WindowCatalogue.h"
#include "support/PdfText.h"
#include "support/TestStore.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// A master file's listing rendered the way the command-line tool does it: its table read on
// a real store, its default layout installed on first use.
class TestRenderListing : public QObject {
    Q_OBJECT

private slots:
    // TestStore::addDialectRows supplies the data rows, so storeListing runs once per dialect and
    // fetches it as `dialect`.
    void storeListing_data() { TestStore::addDialectRows(); }
    void storeListing();
    void missingLayoutFails();
};

void TestRenderListing::storeListing() {
    QFETCH(SqlDialect, dialect);
    TestStore store(dialect);
    QUORVEL_REQUIRE_STORE(store);
    // The connection is opened under the QuorSys alias with the store's own settings. If it does
    // not open, the test stops and reports the connection's error text.
    DatabaseConnection connection(QStringLiteral("CoStoreDB"), DatabaseAlias::QuorSys,
                                  store.settings());
    QVERIFY2(connection.isOpen(), qPrintable(connection.errorText()));
    QSqlQuery insert(connection.database());
    insert.prepare(QStringLiteral("INSERT INTO MAS_STORE (M_CODE, M_DESC, M_ADDR1, M_TEL) "
                                  "VALUES (?, ?, ?, ?)"));
    // S002 is inserted before S001, and the CSV checks below expect S001 on the first data line.
    // The listing's row order therefore does not follow the insertion order.
    for (const QStringList &row : {QStringList{"S002", "Harbour Road", "12 Harbour Rd", "555-0102"},
                                   QStringList{"S001", "Main Street", "1 Main St", "555-0101"}}) {
        for (const QString &value : row)
            insert.addBindValue(value);
        QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
    }

    QTemporaryDir dir;
    ListingSettings settings;
    // Both folders lie inside the temporary directory. The layout installed on first use is
    // written under listingFolder, and the directory removes it when the test ends.
    settings.programFolder = dir.path();
    settings.listingFolder = dir.filePath(QStringLiteral("Reports/Listing"));
    settings.companyLine = QStringLiteral("Quorvel Trading ");
    const ListingDocument &document = *WindowCatalogue::listingDocument(QStringLiteral("Store"));
    NullProgress progress;

    // Each render gets its own row source from tableRows.
    const auto csvRows = document.tableRows(connection.database());
    const QString csv = dir.filePath(QStringLiteral("stores.csv"));
    // The output is variant 0 of the Store listing. The user label passed here is looked for again
    // in the PDF text.
    ReportOutcome outcome = renderListing(document, ReportFormat::Csv, csv, 0, *csvRows, settings,
                                          QStringLiteral("* [ ADMIN ] Alice *"), progress);
    QVERIFY2(outcome.done(), qPrintable(outcome.errorText));
    QFile csvFile(csv);
    QVERIFY(csvFile.open(QIODevice::ReadOnly));
    // Splitting on '\n' leaves the '\r' of each CSV line end in place. That is why the expected
    // header ends with "\r".
    const QList<QByteArray> lines = csvFile.readAll().split('\n');
    // The title printed over one column heads it; columns stacked under one title keep their
    // own captions.
    QCOMPARE(lines.at(0), QByteArray("CODE,Description,Other Description,Address 1,Address 2,"
                                     "Address 3,Postcode,Telephone,Fax,Person To Contact,"
                                     "E-mail\r"));
    // The empty field after "Main Street" is Other Description, which is left blank because no
    // value for it was inserted.
    QVERIFY2(lines.at(1).startsWith("S001,Main Street,,1 Main St,"), lines.at(1).constData());
    QVERIFY(lines.at(2).startsWith("S002,Harbour Road,"));
    // This checks that the first render wrote the Store layout file into the listing folder.
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Reports/Listing/Store.qrl"))));

    const auto pdfRows = document.tableRows(connection.database());
    const QString pdf = dir.filePath(QStringLiteral("stores.pdf"));
    outcome = renderListing(document, ReportFormat::Pdf, pdf, 0, *pdfRows, settings,
                            QStringLiteral("* [ ADMIN ] Alice *"), progress);
    QVERIFY2(outcome.done(), qPrintable(outcome.errorText));
    // pdfText reads back the PDF's text. Each expected string is reported by itself if it is
    // absent.
    const QString text = pdfText(pdf);
    for (const QString &expected :
         {QStringLiteral("Store Listing - Details"), QStringLiteral("PTC / E-MAIL"),
          QStringLiteral("12 Harbour Rd"), QStringLiteral("555-0101"),
          QStringLiteral("Page 1 of 1"), QStringLiteral("* [ ADMIN ] Alice *")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
}

void TestRenderListing::missingLayoutFails() {
    QTemporaryDir dir;
    ListingSettings settings;
    settings.programFolder = dir.path();
    settings.listingFolder = dir.filePath(QStringLiteral("Reports/Listing"));
    // The Region listing is asked for as variant 3, and the fresh directory holds no layout file
    // for it.
    const ListingDocument &document = *WindowCatalogue::listingDocument(QStringLiteral("Region"));
    QSqlDatabase unused;
    // The row source is built on a default QSqlDatabase. The test expects the failure to come from
    // the missing layout, not from the rows.
    SqlRowSource rows(unused, QStringLiteral("SELECT 1"));
    NullProgress progress;
    const ReportOutcome outcome =
        renderListing(document, ReportFormat::Pdf, dir.filePath(QStringLiteral("x.pdf")), 3, rows,
                      settings, QString(), progress);
    QCOMPARE(outcome.status, ReportOutcome::Status::Failed);
    // The error text must name the layout file that was sought: the listing name followed by the
    // variant number.
    QVERIFY2(outcome.errorText.contains(QStringLiteral("Region 3.qrl")),
             qPrintable(outcome.errorText));
    // A failed render must leave no output file behind.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.pdf"))));
}

QTEST_MAIN(TestRenderListing)
#include "tst_renderlisting.moc"
