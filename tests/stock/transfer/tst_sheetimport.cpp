/*
 * Tests the spreadsheet import from file to tables. SheetReader reads the first sheet of an xlsx,
 * ods, csv or xls file into string rows. SheetCheck checks each row against the database and gives
 * it a log text, and SheetWorkList keeps the checked rows in the store folder. SheetImport then
 * writes the rows that passed into the item, price, barcode and movement tables, with
 * ExcelImportLog writing a daily log. checkedRows chains the first three steps through a CSV file.
 * The import tests run on each engine from addDialectRows and compare what was written column by
 * column.
 */
#include "SheetFixtures.h"
#include "TransferFixture.h"

#include "stock/transfer/ExcelImportLog.h"
#include "stock/transfer/SheetCheck.h"
#include "stock/transfer/SheetImport.h"
#include "stock/transfer/SheetReader.h"
#include "stock/transfer/SheetWorkList.h"

namespace {

using Writer = bool (*)(const QString &, const QList<QStringList> &);

QList<QStringList> withHeadings(const QList<QStringList> &rows) {
    // The heading row comes first, so the check texts count it: the second data row is reported as
    // "Row 3".
    return QList<QStringList>{SheetFixtures::headings()} + rows;
}

// Reads, checks and keeps the rows in the work list, as the "Data Detail" step does.
QList<SheetRow> checkedRows(TransferFixture &f, const QList<QStringList> &rows) {
    // Every call writes the same items.csv, replacing the rows of any earlier call.
    const QString path = f.store.folder() + QStringLiteral("/items.csv");
    if (!SheetFixtures::writeCsv(path, withHeadings(rows)))
        return {};
    QString error;
    // Reads SheetRow::kColumns cells per row. A failure at any step returns an empty list, which
    // the caller's size check then reports.
    const std::optional<QList<QStringList>> cells =
        SheetReader::read(path, SheetRow::kColumns, &error);
    if (!cells)
        return {};
    const std::optional<QList<SheetRow>> checked =
        SheetCheck(f.direct->database(), f.settings.pricing).check(*cells, f.progress, &error);
    // The rows are taken back from the work list rather than from the check, so the tests see the
    // cell widths the work list keeps.
    SheetWorkList workList(f.store.folder());
    if (!checked || !workList.create(*checked))
        return {};
    return workList.rows().value_or(QList<SheetRow>());
}

} // namespace

// Lets the writer function pointer travel in a QTest data column.
Q_DECLARE_METATYPE(Writer)

// The spreadsheet import: the workbook formats read, the checks with their texts, and the
// import of the rows that passed with its log.
class TestSheetImport : public QObject {
    Q_OBJECT

private slots:
    void readsFirstSheetUntilEmptyFirstCell_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<Writer>("writer");
        QTest::newRow("xlsx") << "xlsx" << Writer(SheetFixtures::writeXlsx);
        QTest::newRow("ods") << "ods" << Writer(SheetFixtures::writeOds);
        QTest::newRow("csv") << "csv" << Writer(SheetFixtures::writeCsv);
        QTest::newRow("xls") << "xls" << Writer(SheetFixtures::writeXls);
    }
    // In every format the reader is expected to stop at the first row with an empty first cell, so
    // 1005 is never read. It pads the short row to 18 empty cells, gives the number cell 4.25 back
    // as text, and keeps the pipe, quotes and comma of the description.
    void readsFirstSheetUntilEmptyFirstCell() {
        QFETCH(QString, suffix);
        QFETCH(Writer, writer);
        // The xls row needs ssconvert to make its file, so it is skipped without it.
        if (suffix == u"xls" && !SheetFixtures::ssconvertAvailable())
            QSKIP("gnumeric's ssconvert is not installed: no .xls fixture can be made.");
        // The temporary folder and the files in it are removed when the test ends.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("items.") + suffix);
        const QString description = QStringLiteral("Tea | \"Earl\", grey");
        QVERIFY(writer(path, withHeadings({SheetFixtures::passingRow("1001", {{2, description}}),
                                           {"1002", "Short row"},
                                           SheetFixtures::passingRow("1003", {{4, "4.25"}}),
                                           {"", "after the end"},
                                           SheetFixtures::passingRow("1005")})));
        QString error;
        const std::optional<QList<QStringList>> rows = SheetReader::read(path, 18, &error);
        QVERIFY2(rows, qPrintable(error));
        QCOMPARE(rows->size(), 3);
        QCOMPARE(rows->at(0), SheetFixtures::passingRow("1001", {{2, description}}));
        QCOMPARE(rows->at(1).size(), 18);
        QCOMPARE(rows->at(1).mid(0, 3), (QStringList{"1002", "Short row", ""}));
        QCOMPARE(rows->at(2).at(3), QStringLiteral("4.25"));
    }

    // A file named .xlsx that is no zip is refused with an error naming the file; a .txt path is
    // refused as well.
    void refusesWhatIsNoWorkbook() {
        QTemporaryDir folder;
        QString error;
        QFile file(folder.filePath("broken.xlsx"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a zip");
        file.close();
        QVERIFY(!SheetReader::read(file.fileName(), 18, &error));
        QVERIFY(error.contains(QStringLiteral("broken.xlsx")));
        QVERIFY(!SheetReader::read(folder.filePath("items.txt"), 18, &error));
    }

    // A workbook whose shared strings unpack to more than the import reads is refused, not
    // unpacked into memory.
    void refusesAPartBeyondTheLimit() {
        // Writes an xlsx by hand whose only cell points to a shared string of 40 MiB of "A". It
        // compresses to little but unpacks past the 32 MB the error names.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("bomb.xlsx"));
        zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
        QVERIFY(zip);
        // The last argument 1 marks each member as zip64, so sizes over 4 GiB could be recorded.
        const auto member = [zip](const char *name, const QList<QByteArray> &pieces) {
            zipOpenNewFileInZip64(zip, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_BEST_SPEED, 1);
            for (const QByteArray &piece : pieces)
                zipWriteInFileInZip(zip, piece.constData(), unsigned(piece.size()));
            zipCloseFileInZip(zip);
        };
        // Cell A1 has type "s" and value 0, so reading it needs shared string 0 and with it the
        // whole sharedStrings.xml.
        member("xl/worksheets/sheet1.xml",
               {"<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
                "</sheetData></worksheet>"});
        // 40 pieces of 1 << 20 bytes each, 41,943,040 bytes of text in one string.
        QList<QByteArray> strings = {"<sst><si><t>"};
        for (int megabyte = 0; megabyte < 40; ++megabyte)
            strings.append(QByteArray(1 << 20, 'A'));
        strings.append("</t></si></sst>");
        member("xl/sharedStrings.xml", strings);
        QCOMPARE(zipClose(zip, nullptr), ZIP_OK);
        QString error;
        QVERIFY(!SheetReader::read(path, 18, &error));
        QVERIFY2(error.contains(QStringLiteral("xl/sharedStrings.xml holds more than 32 MB")),
                 qPrintable(error));
    }

    // Column 0 means no change. The first row, 1000, always passes, and the second row, 1001, gets
    // the one change; result is the second row's log text.
    void checksEachRow_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("result");
        QTest::newRow("passes") << 0 << ""
                                << "Pass";
        // A code already used by an earlier sheet row and the code of an existing item give
        // different texts.
        QTest::newRow("same code as an earlier row") << 1 << "1000"
                                                     << "Excel Code Duplicate!";
        QTest::newRow("code of an item") << 1 << "OLD"
                                         << "PLU Code Duplicate!";
        QTest::newRow("same barcode as an earlier row") << 3 << "B1000"
                                                        << "BarCode Duplicate!";
        // The expected texts show that an item's own barcode and an additional barcode in
        // MAS_STOCK_BARCODE (EXTRA) both count as taken.
        QTest::newRow("barcode of an item") << 3 << "OLD"
                                            << "BarCode Duplicate!";
        QTest::newRow("additional barcode of an item") << 3 << "EXTRA"
                                                       << "BarCode Duplicate!";
        const std::pair<int, const char *> empties[] = {
            {5, "Group Not Found!"},          {6, "Department Not Found!"},
            {7, "Category Not Found!"},       {8, "Brand Not Found!"},
            {10, "Supplier Not Found!"},      {11, "Tax1 Not Found!"},
            {12, "Tax2 Not Found!"},          {13, "Tax3 Not Found!"},
            {14, "Tax4 Not Found!"},          {15, "Tax Code Not Found!"},
            {16, "Tax Inclusive Not Found!"}, {17, "Tax Rate Not Found!"},
            {18, "Opening Bal. Not Found!"}};
        // Each listed column is set to a single space, and a blank cell counts as not found. Each
        // row takes the expected text as its name.
        for (const auto &[column, text] : empties)
            QTest::addRow("%s", text) << column << " " << text;
        QTest::newRow("bad number") << 9 << "1O.5"
                                    << "Row 3, column 9: \"1O.5\" is not a number.";
        QTest::newRow("thousands grouped") << 4 << "1,000"
                                           << "Row 3, column 4: \"1,000\" is not a number.";
        QTest::newRow("exponent") << 17 << "6e0"
                                  << "Row 3, column 17: \"6e0\" is not a number.";
        // Wider than the item's column, though the work list keeps ten characters.
        QTest::newRow("group wider than its column") << 5 << "GROUP-7"
                                                     << "Group Over 6 Characters!";
        QTest::newRow("supplier wider than its column") << 10 << "SUPPLIER-10"
                                                        << "Supplier Over 6 Characters!";
        QTest::newRow("tax flag wider than its column") << 13 << "TT"
                                                        << "Tax3 Over 1 Character!";
        QTest::newRow("tax code wider than its column") << 15 << "STD-TAX"
                                                        << "Tax Code Over 6 Characters!";
        QTest::newRow("tax inclusive wider than its column") << 16 << "TRUE"
                                                             << "Tax Inclusive Over 1 Character!";
        // Control characters are named by code point, both the C0 ones, DEL and the line separator
        // U+2028.
        QTest::newRow("line break in the description")
            << 2 << "Green\ntea"
            << "Row 3, column 2 holds a control character (U+000A).";
        QTest::newRow("NUL in the description")
            << 2 << QStringLiteral("Green") + QChar(0) + QStringLiteral("tea")
            << "Row 3, column 2 holds a control character (U+0000).";
        QTest::newRow("DEL in the description")
            << 2 << QStringLiteral("Green") + QChar(0x7F) + QStringLiteral("tea")
            << "Row 3, column 2 holds a control character (U+007F).";
        QTest::newRow("line separator in the description")
            << 2 << QStringLiteral("Green") + QChar(0x2028) + QStringLiteral("tea")
            << "Row 3, column 2 holds a control character (U+2028).";
        // Price 1 followed by 308 zeros is 1e308. With 6 % included the subtotal is about
        // 9.43e307, and (subtotal − 4) / 4 × 100, the formula that gives mark-up 150 in
        // importsPassedRows, comes to about 2.36e309, beyond the largest double.
        QTest::newRow("price whose mark-up overflows")
            << 9 << QStringLiteral("1") + QString(308, u'0')
            << "Row 3: price 1e+308 with cost 4 gives a mark-up too large to store.";
    }
    void checksEachRow() {
        QFETCH(int, column);
        QFETCH(QString, value);
        QFETCH(QString, result);
        TransferFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        // OLD and its additional barcode EXTRA, under link id OLD-OLD, are what the duplicate rows
        // collide with.
        f.addItem(QStringLiteral("OLD"));
        f.exec(
            "INSERT INTO MAS_STOCK_BARCODE (M_PLULINKID, M_BARCODE) VALUES ('OLD-OLD', 'EXTRA')");
        QMap<int, QString> changes;
        if (column > 0)
            changes.insert(column, value);
        const QList<SheetRow> rows = checkedRows(
            f, {SheetFixtures::passingRow("1000"), SheetFixtures::passingRow("1001", changes)});
        // Both rows are kept whatever their result; only the log differs.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).log, SheetRow::kPass);
        QCOMPARE(rows.at(1).log, result);
    }

    // The last check that fails is what the row shows.
    void lastFailingCheckStays() {
        TransferFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        // The second row repeats code 1000 and empties group (5) and brand (8), so three checks
        // fail and the brand text, checked last, is kept.
        const QList<SheetRow> rows =
            checkedRows(f, {SheetFixtures::passingRow("1000"),
                            SheetFixtures::passingRow("1000", {{5, ""}, {8, ""}})});
        QCOMPARE(rows.at(1).log, QStringLiteral("Brand Not Found!"));
    }

    void importsPassedRows_data() { TestStore::addDialectRows(); }
    void importsPassedRows() {
        QFETCH(SqlDialect, dialect);
        TransferFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem(QStringLiteral("OLD"));
        // A movement row for 1003 already exists; 1003 fails its check and so adds nothing.
        f.exec("INSERT INTO STK_MOVEMENT (S_STORE, S_PLUCODE, S_LINKCODE, S_PLULINKID, S_BALANCE) "
               "VALUES ('S001', '1003', '1003', '1003-1003', 9)");
        // Rows: 1001 with pipe and quotes in its description; 1002 with tax not included, cost 0
        // and opening 0; OLD, a duplicate; 1003 without tax code.
        const QList<SheetRow> rows = checkedRows(
            f, {SheetFixtures::passingRow("1001", {{2, "Tea | \"Earl\" grey"}}),
                SheetFixtures::passingRow("1002", {{11, "T"}, {16, "F"}, {18, "0"}, {4, "0"}}),
                SheetFixtures::passingRow("OLD"), SheetFixtures::passingRow("1003", {{15, ""}})});
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(3).log, QStringLiteral("Tax Code Not Found!"));

        const QDate day(2024, 3, 15);
        // The log for 15 March 2024 goes to Log/Excel_Log/2024/0315.txt under the store folder,
        // read back below.
        ExcelImportLog log(f.store.folder(), day);
        const SheetImportOutcome outcome =
            SheetImport(f.direct->database(), f.target(), f.settings.pricing)
                .run(rows, log, f.progress);
        QVERIFY2(outcome.finished, qPrintable(outcome.errorText));
        // Only 1001 and 1002 passed, so only they are imported.
        QCOMPARE(outcome.imported, 2);

        // The description fills M_DESC, M_SHORTDESC and M_ODESC; ALU and link code repeat the
        // code. Type NM, purchase tax TX and user ADMIN are not taken from the sheet. In the price
        // row below, profit 6 is subtotal 10 less cost 4, mark-up 150 is 6 / 4 × 100 and mark-down
        // 60 is 6 / 10 × 100.
        QCOMPARE(
            f.row("SELECT M_DESC, M_SHORTDESC, M_ODESC, M_BARCODE, M_ALU, M_LINKCODE, "
                  "M_UNITCOST, M_TYPE, M_TAX1, M_SALES_TAX, M_PURCHASE_TAX, M_USER, "
                  "M_UPDATE IS NOT NULL FROM MAS_STOCK WHERE M_PLULINKID = '1001-1001'"),
            (QVariantList{"Tea | \"Earl\" grey", "Tea | \"Earl\" grey", "Tea | \"Earl\" grey",
                          "B1001", "1001", "1001", 4.0, "NM", "T", "S7", "TX", "ADMIN", true}));
        // 10.60 at 6 %: included, a subtotal of 10 and a tax of 0.60; on top, 10.60 and 0.636.
        QCOMPARE(f.row("SELECT M_PRICE, M_SUBTOTAL, M_TAX_AMT, M_TAX_INCLUSIVE, M_PROFIT, "
                       "M_MARKUP, M_MARKDOWN, M_LEVEL FROM MAS_STOCK_PRICE "
                       "WHERE M_PLULINKID = '1001-1001'"),
                 (QVariantList{10.6, 10.0, 10.6 - 10.0, "T", 6.0, 150.0, 60.0, "L1"}));
        // Tax not included: the subtotal stays 10.6 and the tax is 6 % of it, 0.636. With cost 0
        // the expected mark-up is 100 and mark-down 0.
        const QVariantList onTop =
            f.row("SELECT M_SUBTOTAL, M_TAX_AMT, M_MARKUP, M_MARKDOWN FROM MAS_STOCK_PRICE "
                  "WHERE M_PLULINKID = '1002-1002'");
        QCOMPARE(onTop.at(0).toDouble(), 10.6);
        QCOMPARE(onTop.at(1).toDouble(), 6.0 / 100.0 * 10.6);
        QCOMPARE(onTop.mid(2), (QVariantList{100.0, 0.0}));
        // One additional barcode row for each imported item.
        QCOMPARE(f.count("MAS_STOCK_BARCODE", "M_PLULINKID IN ('1001-1001', '1002-1002')"), 2);
        // An opening balance of 0 adds no movement row, nor does a row already there.
        QCOMPARE(f.row("SELECT S_OPENBAL, S_BALANCE, S_YOPENBAL FROM STK_MOVEMENT "
                       "WHERE S_PLULINKID = '1001-1001' AND S_STORE = 'S001'"),
                 (QVariantList{5.0, 5.0, 5.0}));
        // The 1003 row set up above plus 1001's new row; 1002's opening of 0 adds none.
        QCOMPARE(f.count("STK_MOVEMENT"), 2);
        // 1003 failed its check, so no item is made for it even though a movement row exists.
        QCOMPARE(f.count("MAS_STOCK", "M_PLUCODE = '1003'"), 0);

        QFile file(f.store.folder() + QStringLiteral("/Log/Excel_Log/2024/0315.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines =
            QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 5);
        // Fixed-width fields: code zero-padded to 12, description quoted and space-padded to 40
        // (17 characters plus 23), barcode zero-padded to 16, cost and price right-aligned in 8,
        // codes zero-padded to 6, then the check text. The inner quotes are not doubled.
        QCOMPARE(lines.at(0),
                 QStringLiteral("000000001001,\"Tea | \"Earl\" grey") + QString(23, u' ') +
                     QStringLiteral("\",00000000000B1001,       4,0000G1,0000D1,0000C1,"
                                    "000BR1,00SUP1,    10.6,Pass"));
        // The third line is the OLD row, which keeps its check text.
        QVERIFY(lines.at(2).endsWith(QStringLiteral(",PLU Code Duplicate!")));
        // Five lines, the four rows and then dashes as long as the trimmed fourth line.
        QCOMPARE(lines.at(4), QString(lines.at(3).trimmed().size(), u'-'));
    }

    // A row whose cells all differ lands cell by cell in the item, its price row, its additional
    // barcode and its opening balance.
    void importsEachCellToItsColumn_data() { TestStore::addDialectRows(); }
    // Each cell differs from the others, so a cell landing in the wrong column would show.
    void importsEachCellToItsColumn() {
        QFETCH(SqlDialect, dialect);
        TransferFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        const QStringList cells = {"PLU-1", "Jasmine green tea, loose leaf",
                                   "BAR-3", "4.25",
                                   "GRP-5", "DEP-6",
                                   "CAT-7", "BRD-8",
                                   "12.72", "SUP-10",
                                   "W",     "X",
                                   "Y",     "Z",
                                   "TX-15", "T",
                                   "6",     "5.5"};
        const QList<SheetRow> rows = checkedRows(f, {cells});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).log, SheetRow::kPass);
        ExcelImportLog log(f.store.folder(), QDate(2024, 3, 15));
        const SheetImportOutcome outcome =
            SheetImport(f.direct->database(), f.target(), f.settings.pricing)
                .run(rows, log, f.progress);
        QVERIFY2(outcome.finished, qPrintable(outcome.errorText));

        // The short description is the first 20 characters, "Jasmine green tea, l"; unit and order
        // cost both take the 4.25; the link id is code, "-", link code.
        QCOMPARE(
            f.row("SELECT M_PLUCODE, M_LINKCODE, M_ALU, M_PLULINKID, M_DESC, M_SHORTDESC, "
                  "M_BARCODE, M_UNITCOST, M_ORDERCOST, M_GROUP, M_DEPARTMENT, M_CATEGORY, "
                  "M_BRAND, M_DEFAULT_SUPPLIER, M_TAX1, M_TAX2, M_TAX3, M_TAX4, M_SALES_TAX "
                  "FROM MAS_STOCK"),
            (QVariantList{"PLU-1", "PLU-1", "PLU-1", "PLU-1-PLU-1", "Jasmine green tea, loose leaf",
                          "Jasmine green tea, l", "BAR-3", 4.25, 4.25, "GRP-5", "DEP-6", "CAT-7",
                          "BRD-8", "SUP-10", "W", "X", "Y", "Z", "TX-15"}));
        // 12.72 with 6 % included: 12 before tax and 0.72 of tax; a profit of 12 - 4.25.
        const QVariantList price =
            f.row("SELECT M_PLULINKID, M_PRICE, M_SUBTOTAL, M_TAX_INCLUSIVE, M_TAX_RATE, "
                  "M_SALES_TAX, M_PROFIT, M_TAX_AMT FROM MAS_STOCK_PRICE");
        // Profit 7.75 is the subtotal 12 less the cost 4.25.
        QCOMPARE(price.mid(0, 7),
                 (QVariantList{"PLU-1-PLU-1", 12.72, 12.0, "T", 6.0, "TX-15", 7.75}));
        // Compared in cents because 12.72 − 12 is not exactly 0.72 as a double.
        QCOMPARE(qRound(price.at(7).toDouble() * 100), 72);
        QCOMPARE(f.row("SELECT M_PLULINKID, M_BARCODE FROM MAS_STOCK_BARCODE"),
                 (QVariantList{"PLU-1-PLU-1", "BAR-3"}));
        // The opening 5.5 becomes both opening and balance in the default store S001.
        QCOMPARE(f.row("SELECT S_STORE, S_PLUCODE, S_LINKCODE, S_OPENBAL, S_BALANCE "
                       "FROM STK_MOVEMENT WHERE S_PLULINKID = 'PLU-1-PLU-1'"),
                 (QVariantList{"S001", "PLU-1", "PLU-1", 5.5, 5.5}));
    }

    // Cells wider than the work list are cut to it, and what passes the check imports.
    void importsCellsCutToTheWorkList_data() { TestStore::addDialectRows(); }
    void importsCellsCutToTheWorkList() {
        QFETCH(SqlDialect, dialect);
        TransferFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        const QString description = QStringLiteral("Green tea, forty characters and then more");
        // 38 sevens and 0123, 42 characters, so cutting to 40 drops "23".
        const QString barcode = QString(38, u'7') + QStringLiteral("0123");
        const QList<SheetRow> rows = checkedRows(
            f, {SheetFixtures::passingRow("PLU-CODE-OF-17-CH", {{2, description}, {3, barcode}})});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).log, SheetRow::kPass);
        ExcelImportLog log(f.store.folder(), QDate(2024, 3, 15));
        const SheetImportOutcome outcome =
            SheetImport(f.direct->database(), f.target(), f.settings.pricing)
                .run(rows, log, f.progress);
        QVERIFY2(outcome.finished, qPrintable(outcome.errorText));
        QCOMPARE(outcome.imported, 1);
        // The 17-character code is cut to 15, "PLU-CODE-OF-17-", and the link id joins the cut
        // code to itself. The description is cut to 40 and the short description to 20.
        QCOMPARE(f.row("SELECT M_PLUCODE, M_PLULINKID, M_DESC, M_SHORTDESC, M_BARCODE "
                       "FROM MAS_STOCK"),
                 (QVariantList{"PLU-CODE-OF-17-", "PLU-CODE-OF-17--PLU-CODE-OF-17-",
                               description.left(40), description.left(20), barcode.left(40)}));
    }

    // A row is all or nothing; the rows before the one the database refuses stay.
    void stopsAtRefusedRow_data() { TestStore::addDialectRows(); }
    void stopsAtRefusedRow() {
        QFETCH(SqlDialect, dialect);
        TransferFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        // The trigger fails only the barcode insert of the second data row, after its item and
        // price row were written.
        f.refuseBarcode(dialect, QStringLiteral("B1002"));
        const QList<SheetRow> rows =
            checkedRows(f, {SheetFixtures::passingRow("1001"), SheetFixtures::passingRow("1002"),
                            SheetFixtures::passingRow("1003")});
        ExcelImportLog log(f.store.folder(), QDate(2024, 3, 15));
        const SheetImportOutcome outcome =
            SheetImport(f.direct->database(), f.target(), f.settings.pricing)
                .run(rows, log, f.progress);
        QVERIFY(!outcome.finished);
        // The second data row is "Row 3" since the heading counts, and the database's own text is
        // kept in the message.
        QVERIFY2(outcome.errorText.startsWith(QStringLiteral("Row 3: ")) &&
                     outcome.errorText.contains(QStringLiteral("write refused by the test")),
                 qPrintable(outcome.errorText));
        // 1001 stays whole; 1002's item and price row are gone, and 1003 is never written, so each
        // table holds one row.
        QCOMPARE(outcome.imported, 1);
        QCOMPARE(f.count("MAS_STOCK"), 1);
        QCOMPARE(f.count("MAS_STOCK_PRICE"), 1);
        QCOMPARE(f.count("STK_MOVEMENT"), 1);
        QCOMPARE(f.scalar("SELECT M_PLUCODE FROM MAS_STOCK").toString(), QStringLiteral("1001"));
    }
};

QTEST_MAIN(TestSheetImport)
#include "tst_sheetimport.moc"
