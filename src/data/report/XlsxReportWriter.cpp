/*
 * Writes an .xlsx package into a side file. begin() opens the zip and the first sheet. Each
 * writeRow() adds a row's XML to a buffer, and the buffer goes to the open sheet part once it
 * reaches kFlushBytes. When a sheet is full, it is closed and a new one begins with the captions
 * again. finish() closes the last sheet, adds the workbook, relations, content types and styles
 * for the sheets counted, then renames the side file over the target; discard() and the destructor
 * remove the side file instead.
 */
#include "data/report/XlsxReportWriter.h"

#include "data/report/ZipPackage.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// The sheet's XML goes to the package in pieces of about this size.
constexpr qsizetype kFlushBytes = 256 * 1024;

const char *const kSheetStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheetData>";
const char *const kSheetEnd = "</sheetData></worksheet>";

const char *const kRootRelations =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";

// Two cell formats: 0 plain, 1 bold (the captions).
const char *const kStyles =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
    "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
    "</cellStyleXfs><cellXfs count=\"2\">"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
    "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
    "</cellStyles></styleSheet>";

// Bijective base 26 of a zero-based column: 0 gives A, 25 gives Z, 26 gives AA; for 27, n = 28
// prepends B, then n = 1 prepends A, giving AB.
QByteArray columnName(qsizetype column) {
    QByteArray name;
    for (qsizetype n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(char('A' + (n - 1) % 26));
    return name;
}

bool isXmlSpace(QChar ch) {
    return ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r';
}

} // namespace

// The package is built in a side file named after the target; rowsPerSheet 0 becomes kSheetRows.
XlsxReportWriter::XlsxReportWriter(const QString &file, unsigned rowsPerSheet)
    : m_file(file), m_partFile(file + QStringLiteral(".part")),
      m_rowsPerSheet(rowsPerSheet == 0 ? kSheetRows : rowsPerSheet) {}

// m_package is set only from begin() until finish(), so a writer dropped in between removes its
// side file.
XlsxReportWriter::~XlsxReportWriter() {
    if (m_package)
        discard();
}

// Every failure leaves only the target's name, not the cause.
bool XlsxReportWriter::failed() {
    m_errorText = QStringLiteral("Cannot write ") + m_file;
    return false;
}

// The heading lines are not written; the captions fix the column names, made once here so that
// cell references need no arithmetic per row.
bool XlsxReportWriter::begin(const QStringList &, const QStringList &captions) {
    m_package = std::make_unique<ZipPackage>(m_partFile);
    if (!m_package->isOpen())
        return failed();
    m_captions = captions;
    for (qsizetype c = 0; c < captions.size(); ++c)
        m_columnNames.append(columnName(c));
    // Room for one flush's worth and a margin for the row that crosses it.
    m_xml.reserve(kFlushBytes + 64 * 1024);
    return startSheet();
}

bool XlsxReportWriter::startSheet() {
    // Sheets are numbered from 1, and m_sheets is also the count that writePackageParts() lists.
    ++m_sheets;
    if (!m_package->beginPart(QStringLiteral("xl/worksheets/sheet%1.xml").arg(m_sheets)))
        return failed();
    m_xml = kSheetStart;
    // The caption row is row 1 of every sheet, so m_row counts it against m_rowsPerSheet.
    m_row = 0;
    startRow();
    for (qsizetype c = 0; c < m_captions.size(); ++c) {
        // Caption cells always carry their reference, so an empty caption can simply be left out.
        if (m_captions.at(c).isEmpty())
            continue;
        appendCellStart(c, true);
        m_xml += " s=\"1\" t=\"inlineStr\"><is>";
        appendText(m_captions.at(c));
        m_xml += "</is></c>";
    }
    m_xml += "</row>";
    // The caption row goes to the package at once, leaving the buffer empty for the rows.
    return flush();
}

bool XlsxReportWriter::endSheet() {
    m_xml += kSheetEnd;
    // A failed endPart() sets no error of its own, so failed() is called here too; after a failed
    // flush() it only sets the same text again.
    return (flush() && m_package->endPart()) || failed();
}

bool XlsxReportWriter::flush() {
    // ZipPackage::write fails outside a part, so this must come between startSheet()'s beginPart
    // and endSheet()'s endPart.
    if (!m_package->write(m_xml))
        return failed();
    m_xml.resize(0); // keeps the buffer for the next piece
    return true;
}

void XlsxReportWriter::startRow() {
    ++m_row;
    char digits[16];
    // to_chars writes no terminator; the end pointer gives the length, and 16 bytes hold any
    // 32-bit unsigned value.
    const auto end = std::to_chars(digits, digits + sizeof digits, m_row).ptr;
    m_xml += "<row r=\"";
    m_xml.append(digits, end - digits);
    m_xml += "\">";
}

// A cell names its place only after a cell left out; the others follow on (which halves
// what the sheet's rows take once deflated).
void XlsxReportWriter::appendCellStart(qsizetype column, bool referenced) {
    m_xml += "<c";
    // The tag is left open: callers add their attributes and close it with '>'.
    if (!referenced)
        return;
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, m_row).ptr;
    m_xml += " r=\"";
    // For example, column 2 in row 7 gives r="C7".
    m_xml += m_columnNames.at(column);
    m_xml.append(digits, end - digits);
    m_xml += '"';
}

// <t> with the text escaped for XML; characters XML cannot hold are written as _xHHHH_.
void XlsxReportWriter::appendText(const QString &text) {
    // xml:space="preserve" is added only when the text starts or ends with a space, tab, newline
    // or return.
    const bool keepSpaces =
        !text.isEmpty() && (isXmlSpace(text.front()) || isXmlSpace(text.back()));
    m_xml += keepSpaces ? "<t xml:space=\"preserve\">" : "<t>";
    // Every character to escape is ASCII, so the UTF-8 bytes are escaped one by one.
    auto append = [this](unsigned char byte) {
        switch (byte) {
        case '&':
            m_xml += "&amp;";
            return;
        case '<':
            m_xml += "&lt;";
            return;
        case '>':
            m_xml += "&gt;";
            return;
        case '\t':
        case '\n':
        case '\r':
            break;
        default:
            // Other control bytes below 0x20 are written as codes; for example, byte 0x01 gives
            // _x0001_. Tab, newline and return pass through as they are.
            if (byte < 0x20) {
                char code[8];
                std::snprintf(code, sizeof code, "_x%04X_", unsigned(byte));
                m_xml += code;
                return;
            }
        }
        m_xml += char(byte);
    };
    // For ASCII-only text, the common case, the UTF-8 conversion is skipped, because each UTF-16
    // unit is then the byte itself.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.unicode() < 0x80; })) {
        for (QChar ch : text)
            append(static_cast<unsigned char>(ch.unicode()));
    } else {
        // Every byte of a multi-byte UTF-8 sequence is 0x80 or above, so it passes the default
        // branch unchanged.
        for (const char byte : text.toUtf8())
            append(static_cast<unsigned char>(byte));
    }
    m_xml += "</t>";
}

void XlsxReportWriter::appendNumber(double value) {
    char digits[32];
    // Gives the shortest form that reads back as the same double, so 0.1 is written "0.1".
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    // Closes the <c tag left open; a cell with no t attribute is read as a number.
    m_xml += "><v>";
    m_xml.append(digits, end - digits);
    m_xml += "</v></c>";
}

bool XlsxReportWriter::writeRow(const QList<ReportCell> &cells) {
    // A full sheet is ended and a new one begun, caption row first, before this row goes in. With
    // the default limit, a sheet holds the caption row and 1048575 rows.
    if (m_row >= m_rowsPerSheet && !(endSheet() && startSheet()))
        return false;
    startRow();
    // skipped marks that the cell before was left out, so the next cell written must name its
    // column; with nothing skipped, a row's first cell falls in column A.
    bool skipped = false;
    for (qsizetype c = 0; c < cells.size(); ++c) {
        const ReportCell &cell = cells.at(c);
        // An infinite or NaN number falls through to the cell's text, or to no cell when the text
        // is empty.
        if (cell.number && std::isfinite(*cell.number)) {
            appendCellStart(c, skipped);
            appendNumber(*cell.number);
        } else if (!cell.text.isEmpty()) {
            appendCellStart(c, skipped);
            m_xml += " t=\"inlineStr\"><is>";
            appendText(cell.text);
            m_xml += "</is></c>";
        } else {
            skipped = true;
            continue;
        }
        skipped = false;
    }
    m_xml += "</row>";
    // The buffer is handed over only once it reaches kFlushBytes, so rows reach the package in
    // pieces of about that size.
    return m_xml.size() < kFlushBytes || flush();
}

// Sheet n gets relation id rIdn and sheetId n, and the workbook's sheets point at the same ids.
bool XlsxReportWriter::writePackageParts() {
    QByteArray types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
    QByteArray workbook =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets>";
    QByteArray relations =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (int sheet = 1; sheet <= m_sheets; ++sheet) {
        const QByteArray n = QByteArray::number(sheet);
        types += "<Override PartName=\"/xl/worksheets/sheet" + n +
                 ".xml\" ContentType=\"application/"
                 "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        workbook += "<sheet name=\"Sheet" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        relations += "<Relationship Id=\"rId" + n +
                     "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                     "relationships/worksheet\" Target=\"worksheets/sheet" +
                     n + ".xml\"/>";
    }
    // Styles take the id after the last sheet; for example, with 3 sheets styles is rId4.
    const QByteArray styles = QByteArray::number(m_sheets + 1);
    relations += "<Relationship Id=\"rId" + styles +
                 "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                 "styles\" Target=\"styles.xml\"/></Relationships>";
    types += "</Types>";
    workbook += "</sheets></workbook>";
    // These parts are added after the last sheet closes, and the first failure stops the rest.
    return m_package->addPart(QStringLiteral("[Content_Types].xml"), types) &&
           m_package->addPart(QStringLiteral("_rels/.rels"), kRootRelations) &&
           m_package->addPart(QStringLiteral("xl/workbook.xml"), workbook) &&
           m_package->addPart(QStringLiteral("xl/_rels/workbook.xml.rels"), relations) &&
           m_package->addPart(QStringLiteral("xl/styles.xml"), kStyles);
}

bool XlsxReportWriter::finish() {
    // The package is closed even when writing failed, so the zip is released before its side file
    // is removed.
    const bool written = endSheet() && writePackageParts();
    const bool closed = m_package->close();
    // With m_package reset, the destructor does not discard again.
    m_package.reset();
    if (!written || !closed) {
        QFile::remove(m_partFile);
        return failed();
    }
    // QFile::rename does not overwrite an existing file, so an earlier file at the target is
    // removed first.
    QFile::remove(m_file);
    if (QFile::rename(m_partFile, m_file))
        return true;
    // A failed rename also drops the side file, leaving no .part file behind.
    QFile::remove(m_partFile);
    return failed();
}

// Resetting the package closes the zip through ZipPackage's destructor before its file is removed.
void XlsxReportWriter::discard() {
    m_package.reset(); // what it wrote is thrown away, so how it closes does not matter
    QFile::remove(m_partFile);
}
