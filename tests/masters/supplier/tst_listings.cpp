/*
 * Renders each supplier and classification listing to PDF from its default layout, then checks the
 * text extracted from the PDF. For each data row, the test inserts one record through a QuorApp
 * connection and fetches the ListingDocument by name from WindowCatalogue. It checks that the
 * document reads that table, renders its rows into a temporary directory, and searches the PDF
 * text for each expected string.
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

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// The listings of the supplier and classification files, rendered from their default layouts
// over a stored row.
class TestListings : public QObject {
    Q_OBJECT

private slots:
    // The four code files share three columns and one row, with the table named MAS_ plus the
    // upper-cased name; for example, Brand reads MAS_BRAND. Each expects its listing title, the
    // OTHER DESCRIPTION heading and all three values.
    void rendersItsRow_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("printed");
        const QStringList codeList{"M_CODE", "M_DESC", "M_ODESC"};
        const QStringList codeRow{"X01", "Imported goods", "Barang import"};
        for (const QString &name : {"Brand", "Category", "Group", "Department"}) {
            QTest::newRow(qPrintable(name))
                << name << "MAS_" + name.toUpper() << codeList << codeRow
                << (QStringList{name + " Listing", "OTHER DESCRIPTION"} + codeRow);
        }
        // Supplier expects its headings and most values, but the M_CODE, M_TEL and M_PTC values
        // are left out of the expected text, so the test does not require them.
        QTest::newRow("Supplier") << "Supplier"
                                  << "MAS_SUPPLIER"
                                  << QStringList{"M_CODE",  "M_DESC",    "M_ODESC", "M_TEL",
                                                 "M_FAX",   "M_PTC",     "M_EMAIL", "M_TERMS",
                                                 "M_ADDR1", "M_POSTCODE"}
                                  << QStringList{"ACME",          "Acme Trading", "Acme Dagang",
                                                 "555-0100",      "555-0199",     "Ann Lee",
                                                 "ann@acme.test", "NET30",        "1 Dock Rd",
                                                 "40000"}
                                  << QStringList{"Supplier Listing",
                                                 "PTC / EMAIL / TERMS",
                                                 "TEL / FAX",
                                                 "ADDRESS",
                                                 "Acme Trading",
                                                 "Acme Dagang",
                                                 "555-0199",
                                                 "ann@acme.test",
                                                 "NET30",
                                                 "1 Dock Rd",
                                                 "40000"};
    }
    void rendersItsRow() {
        QFETCH(QString, document);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, values);
        QFETCH(QStringList, printed);
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoListing"), DatabaseAlias::QuorApp,
                                      store.settings());
        QSqlQuery insert(connection.database());
        // Builds one ? placeholder per column, so columns and values must have the same length for
        // the insert to succeed.
        insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(table, columns.join(u','),
                                QStringList(columns.size(), QStringLiteral("?")).join(u',')));
        for (const QString &value : values)
            insert.addBindValue(value);
        QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));

        const ListingDocument *listing = WindowCatalogue::listingDocument(document);
        QVERIFY(listing);
        QCOMPARE(listing->table, table);
        QTemporaryDir dir;
        ListingSettings settings;
        // Both folders point inside the temporary directory, which is removed when dir goes out of
        // scope at the end of the test.
        settings.programFolder = dir.path();
        settings.listingFolder = dir.filePath(QStringLiteral("Reports/Listing"));
        const auto rows = listing->tableRows(connection.database());
        const QString pdf = dir.filePath(QStringLiteral("listing.pdf"));
        NullProgress progress;
        const ReportOutcome outcome = renderListing(*listing, ReportFormat::Pdf, pdf, 0, *rows,
                                                    settings, QStringLiteral("ADMIN"), progress);
        // A listing that was not done fails the test with its errorText.
        QVERIFY2(outcome.done(), qPrintable(outcome.errorText));
        const QString text = pdfText(pdf);
        // Each expected string may appear anywhere in the extracted text. On failure, the whole
        // text is printed after the missing string.
        for (const QString &expected : printed)
            QVERIFY2(text.contains(expected), qPrintable(expected + "\n" + text));
    }
};

QTEST_MAIN(TestListings)
#include "tst_listings.moc"
