/*
 * Builds spreadsheet files in four formats from lists of string rows, so the import tests can send
 * the same rows through each reader. writeXlsx uses libxlsxwriter. writeOds writes an OpenDocument
 * content.xml by hand and stores it in a zip with minizip. writeCsv quotes cells where needed, and
 * writeXls converts an .xlsx with the external ssconvert tool. The xlsx and ods writers both use
 * isNumber to choose between number and text cells, and both add a second sheet holding "not read"
 * after the first. headings and passingRow give the 18-column layout the rows follow.
 */
#pragma once

#include <QFile>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <minizip/zip.h>
#include <xlsxwriter.h>

// Workbooks written by the tests: a heading row, then the given rows. Cells that read as
// numbers are written as number cells.
namespace SheetFixtures {

// Column order of the layout; passingRow and the tests number these 1-based, so column 4 is
// "Cost", 9 is "Price" and 18 is "Open".
inline QStringList headings() {
    return {"PLU",      "Description", "Barcode",  "Cost",      "Group", "Dept",
            "Category", "Brand",       "Price",    "Supplier",  "Tax1",  "Tax2",
            "Tax3",     "Tax4",        "Tax Code", "Inclusive", "Rate",  "Open"};
}

// A row that passes every check, with the given columns (1-based) replaced.
inline QStringList passingRow(const QString &plu, const QMap<int, QString> &changes = {}) {
    // Values line up with headings(): cost 4, price 10.6, tax code S7, inclusive T, rate 6 and
    // opening 5. The barcode is "B" plus the code, so rows with different codes never share a
    // barcode.
    QStringList cells = {plu,    "Green tea", "B" + plu, "4", "G1", "D1", "C1", "BR1", "10.6",
                         "SUP1", "T",         "F",       "F", "F",  "S7", "T",  "6",   "5"};
    // Keys are 1-based and must lie in 1..18, since operator[] does not grow the list; {{4,
    // "4.25"}} replaces cells[3], the cost.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        cells[it.key() - 1] = it.value();
    return cells;
}

inline bool isNumber(const QString &text) {
    bool ok = false;
    text.toDouble(&ok);
    return ok && !text.trimmed().isEmpty();
}

inline bool writeXlsx(const QString &path, const QList<QStringList> &rows) {
    // The file is only written out by workbook_close; encodeName turns the path into the local
    // 8-bit form the C library expects.
    lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_worksheet *second = workbook_add_worksheet(workbook, "Other");
    // Row 1, column 0 is cell A2 of the second sheet, which a reader of the first sheet must never
    // return.
    worksheet_write_string(second, 1, 0, "not read", nullptr);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString &cell = rows[r][c];
            // An empty cell is left out of the sheet altogether, which is how {"", "after the
            // end"} gets a truly empty first cell.
            if (cell.isEmpty())
                continue;
            // Numeric text becomes a number cell, so the reader has to turn it back into text;
            // "4.25" must come back as "4.25".
            if (isNumber(cell))
                worksheet_write_number(sheet, r, c, cell.toDouble(), nullptr);
            else
                worksheet_write_string(sheet, r, c, cell.toUtf8().constData(), nullptr);
        }
    }
    return workbook_close(workbook) == LXW_NO_ERROR;
}

// toHtmlEscaped replaces <, >, & and " with entities, which is enough for text inside an XML
// element.
inline QString xmlEscaped(const QString &text) {
    return text.toHtmlEscaped();
}

// The rows are built as XML text first, then wrapped in content.xml. That file is the only member
// of the zip archive written.
inline bool writeOds(const QString &path, const QList<QStringList> &rows) {
    QString table;
    for (const QStringList &row : rows) {
        table += "<table:table-row>";
        for (const QString &cell : row) {
            // Empty cells still write an element, so the cells after them keep their column
            // positions.
            if (cell.isEmpty())
                table += "<table:table-cell/>";
            else if (isNumber(cell))
                table +=
                    QString("<table:table-cell office:value-type=\"float\" office:value=\"%1\">"
                            "<text:p>%1</text:p></table:table-cell>")
                        .arg(cell);
            else
                table +=
                    QString("<table:table-cell office:value-type=\"string\"><text:p>%1</text:p>"
                            "</table:table-cell>")
                        .arg(xmlEscaped(cell));
        }
        // Each source row is one table row, with no repeat attribute, so row N of the list is row
        // N of the sheet.
        table += "</table:table-row>";
    }
    // After the rows come 1000 repeated rows of 1024 repeated empty cells, 1,024,000 cells in all,
    // which a reader must not expand one by one. The second table "Other" holds text that only a
    // reader straying past the first table would return.
    const QString content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
        "<office:spreadsheet><table:table table:name=\"Items\">" +
        table +
        "<table:table-row table:number-rows-repeated=\"1000\"><table:table-cell "
        "table:number-columns-repeated=\"1024\"/></table:table-row></table:table>"
        "<table:table table:name=\"Other\"><table:table-row><table:table-cell "
        "office:value-type=\"string\"><text:p>not read</text:p></table:table-cell>"
        "</table:table-row></table:table></office:spreadsheet></office:body>"
        "</office:document-content>";
    // APPEND_STATUS_CREATE creates the archive, or replaces a file already at the path.
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    const QByteArray data = content.toUtf8();
    // The three steps short-circuit, so a failed open skips the write and the close of the member.
    const bool written =
        zipOpenNewFileInZip64(zip, "content.xml", nullptr, nullptr, 0, nullptr, 0, nullptr,
                              Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0) == ZIP_OK &&
        zipWriteInFileInZip(zip, data.constData(), unsigned(data.size())) == ZIP_OK &&
        zipCloseFileInZip(zip) == ZIP_OK;
    // zipClose is evaluated first, so the archive handle is closed even when the member could not
    // be written.
    return zipClose(zip, nullptr) == ZIP_OK && written;
}

// Rows end in CRLF. A cell holding a comma, quote, CR or LF is quoted with its inner quotes
// doubled, so Tea | "Earl", grey is written as "Tea | ""Earl"", grey".
inline bool writeCsv(const QString &path, const QList<QStringList> &rows) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QStringList &row : rows) {
        QStringList quoted;
        for (const QString &cell : row)
            quoted.append(cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n') ||
                                  cell.contains(u'\r')
                              ? u'"' + QString(cell).replace("\"", "\"\"") + u'"'
                              : cell);
        file.write(quoted.join(u',').toUtf8() + "\r\n");
    }
    // QFile flushes and closes the file when it goes out of scope at the return.
    return true;
}

// .xls through gnumeric's ssconvert from an .xlsx, where it is installed.
inline bool ssconvertAvailable() {
    // findExecutable searches PATH; the .xls row of the reader test is skipped when this is false.
    return !QStandardPaths::findExecutable(QStringLiteral("ssconvert")).isEmpty();
}

// Writes path + ".xlsx" next to the target, then has ssconvert export it as BIFF8 Excel to path.
// QProcess::execute returns -2 when the program cannot start and -1 when it crashes, so only exit
// code 0 counts as success. The .xlsx is left on disk.
inline bool writeXls(const QString &path, const QList<QStringList> &rows) {
    const QString xlsx = path + QStringLiteral(".xlsx");
    if (!writeXlsx(xlsx, rows))
        return false;
    return QProcess::execute(
               QStringLiteral("ssconvert"),
               {QStringLiteral("--export-type=Gnumeric_Excel:excel_biff8"), xlsx, path}) == 0;
}

} // namespace SheetFixtures
