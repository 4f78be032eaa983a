// The zip-of-XML workbooks: .xlsx (Office Open XML) and .ods (OpenDocument).
#include "stock/transfer/SheetFormats.h"

#include <QFile>
#include <QXmlStreamReader>

#include <minizip/unzip.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace SheetFormats {

namespace {

// The most of one part of a workbook (a worksheet, the shared strings) the import reads once
// unpacked. A worksheet is read only as far as the import needs it (9,999 rows of a few dozen
// columns take a few megabytes), so only a workbook built to exhaust memory comes near it; the
// XML reader may hold one whole text of a part twice over.
constexpr qint64 kMostPartBytes = 32 * 1024 * 1024;

// A zip file open for reading its members. minizip is the zip library libxlsxwriter uses too,
// so the program holds one copy of its symbols.
class Zip {
public:
    explicit Zip(const QString &path) : m_file(unzOpen64(QFile::encodeName(path).constData())) {}
    ~Zip() {
        if (m_file)
            unzClose(m_file);
    }
    Zip(const Zip &) = delete;
    Zip &operator=(const Zip &) = delete;

    bool isOpen() const { return m_file != nullptr; }
    unzFile file() const { return m_file; }

private:
    unzFile m_file;
};

// One member of the zip, read as a stream: no more of it in memory than the XML reader holds.
// Reading stops with an error past kMostPartBytes, so that no workbook, however it was packed,
// takes more memory than that allows.
class ZipEntry : public QIODevice {
public:
    ZipEntry(Zip &zip, const QString &name) : m_file(zip.file()) {
        m_found = m_file && unzLocateFile(m_file, name.toUtf8().constData(), 1) == UNZ_OK &&
                  unzOpenCurrentFile(m_file) == UNZ_OK;
        if (m_found)
            open(QIODevice::ReadOnly);
    }
    ~ZipEntry() override {
        if (m_found)
            unzCloseCurrentFile(m_file);
    }
    ZipEntry(const ZipEntry &) = delete;
    ZipEntry &operator=(const ZipEntry &) = delete;

    bool found() const { return m_found; }
    QIODevice *device() { return this; }
    bool isSequential() const override { return true; }
    // Whether the part was larger than the import reads.
    bool exceeded() const { return m_exceeded; }
    bool failed() const { return m_failed; }

protected:
    qint64 readData(char *data, qint64 most) override {
        if (m_read >= kMostPartBytes) {
            m_exceeded = true;
            return -1;
        }
        const int read = unzReadCurrentFile(
            m_file, data, unsigned(std::min<qint64>({most, kMostPartBytes - m_read, 1 << 20})));
        if (read < 0)
            m_failed = true;
        if (read <= 0)
            return -1;
        m_read += read;
        return read;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    unzFile m_file;
    bool m_found = false;
    bool m_exceeded = false;
    bool m_failed = false;
    qint64 m_read = 0;
};

QString brokenFile(const QString &path, const QString &what) {
    return QStringLiteral("%1: not a readable workbook (%2).").arg(path, what);
}

// "AB12" → 27 (1-based column), 0 when there are no letters.
int columnOfReference(QStringView reference) {
    int column = 0;
    for (QChar c : reference) {
        if (c < u'A' || c > u'Z')
            break;
        column = column * 26 + (c.unicode() - u'A' + 1);
    }
    return column;
}

void setCell(QStringList &cells, int column, const QString &text) {
    if (column < 1 || column > kMostColumns)
        return;
    while (cells.size() < column)
        cells.append(QString());
    cells[column - 1] = text;
}

// Every text the element holds up to its end, leaving out the elements named in skipped.
QString elementText(QXmlStreamReader &xml, const QStringList &skipped = {}) {
    QString text;
    int depth = 1;
    int skipDepth = 0;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (!skipDepth && skipped.contains(xml.name()))
                skipDepth = depth;
            break;
        case QXmlStreamReader::EndElement:
            if (depth == skipDepth)
                skipDepth = 0;
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (!skipDepth)
                text += xml.text();
            break;
        default:
            break;
        }
    }
    return text;
}

// The worksheet part of the workbook's first sheet, from the workbook and its relations.
QString firstSheetPart(Zip &zip) {
    QString relationId;
    {
        ZipEntry workbook(zip, QStringLiteral("xl/workbook.xml"));
        if (!workbook.found())
            return {};
        QXmlStreamReader xml(workbook.device());
        while (relationId.isEmpty() && !xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"sheet")
                continue;
            for (const QXmlStreamAttribute &attribute : xml.attributes()) {
                if (attribute.name() == u"id")
                    relationId = attribute.value().toString();
            }
        }
    }
    ZipEntry relations(zip, QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (relationId.isEmpty() || !relations.found())
        return QStringLiteral("xl/worksheets/sheet1.xml");
    QXmlStreamReader xml(relations.device());
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship" &&
            xml.attributes().value(QLatin1String("Id")) == relationId) {
            const QString target = xml.attributes().value(QLatin1String("Target")).toString();
            return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        }
    }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

// The shared strings of a workbook, kept in one text: a string of its own for each of
// millions of short strings would cost more than the strings.
class SharedStrings {
public:
    void append(const QString &text) {
        m_text += text;
        m_ends.push_back(m_text.size());
    }
    QString at(qsizetype index) const {
        if (index < 0 || index >= qsizetype(m_ends.size()))
            return {};
        const qsizetype start = index > 0 ? m_ends[size_t(index) - 1] : 0;
        return m_text.mid(start, m_ends[size_t(index)] - start);
    }

private:
    QString m_text;
    std::vector<qsizetype> m_ends;
};

QString tooLarge(const QString &path, const QString &part) {
    return brokenFile(path, QStringLiteral("%1 holds more than %2 MB; the import reads no more "
                                           "of a workbook part")
                                .arg(part)
                                .arg(kMostPartBytes / (1024 * 1024)));
}

// Whether the part was read through; *errorText says why not.
bool readThrough(const ZipEntry &entry, const QXmlStreamReader &xml, const QString &path,
                 const QString &part, QString *errorText) {
    if (entry.exceeded()) {
        *errorText = tooLarge(path, part);
        return false;
    }
    if (xml.hasError() || entry.failed()) {
        *errorText = brokenFile(path, entry.failed() ? QStringLiteral("%1 is damaged").arg(part)
                                                     : xml.errorString());
        return false;
    }
    return true;
}

std::optional<SharedStrings> sharedStrings(Zip &zip, const QString &path, QString *errorText) {
    SharedStrings strings;
    const QString part = QStringLiteral("xl/sharedStrings.xml");
    ZipEntry entry(zip, part);
    if (!entry.found())
        return strings;
    QXmlStreamReader xml(entry.device());
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
            strings.append(elementText(xml, {QStringLiteral("rPh")}));
    }
    if (!readThrough(entry, xml, path, part, errorText))
        return std::nullopt;
    return strings;
}

QString xlsxCellText(QXmlStreamReader &xml, const SharedStrings &strings) {
    const QString type = xml.attributes().value(QLatin1String("t")).toString();
    QString value;
    QString inlineText;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"v")
            value = xml.readElementText();
        else if (xml.name() == u"is")
            inlineText = elementText(xml, {QStringLiteral("rPh")});
        else
            xml.skipCurrentElement();
    }
    if (type == u"s")
        return strings.at(value.toInt());
    if (type == u"inlineStr")
        return inlineText;
    if (type == u"b")
        return value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (type.isEmpty() || type == u"n") {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? numberText(number) : value;
    }
    return value; // "str" (a formula's text), "e" (an error's text)
}

// An ODS cell's text: its value attribute for numbers, dates and flags, else its paragraphs.
QString odsCellText(QXmlStreamReader &xml) {
    const QXmlStreamAttributes attributes = xml.attributes();
    const QString type = attributes.value(QLatin1String("office:value-type")).toString();
    QString text;
    int paragraphs = 0;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (xml.name() == u"p" && paragraphs++ > 0)
                text += u'\n';
            else if (xml.name() == u"s")
                text += QString(
                    std::max(1, xml.attributes().value(QLatin1String("text:c")).toInt()), u' ');
            else if (xml.name() == u"tab")
                text += u'\t';
            else if (xml.name() == u"line-break")
                text += u'\n';
            else if (xml.name() == u"annotation") {
                xml.skipCurrentElement();
                --depth;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            text += xml.text();
            break;
        default:
            break;
        }
    }
    if (type == u"float" || type == u"percentage" || type == u"currency") {
        bool ok = false;
        const double number = attributes.value(QLatin1String("office:value")).toDouble(&ok);
        if (ok)
            return numberText(number);
    }
    if (type == u"boolean")
        return attributes.value(QLatin1String("office:boolean-value")) == u"true"
                   ? QStringLiteral("TRUE")
                   : QStringLiteral("FALSE");
    return text;
}

bool openZip(const Zip &zip, const QString &path, QString *errorText) {
    if (zip.isOpen())
        return true;
    *errorText = brokenFile(path, QStringLiteral("not a zip file"));
    return false;
}

} // namespace

bool readXlsx(const QString &path, const RowSink &sink, QString *errorText) {
    Zip zip(path);
    if (!openZip(zip, path, errorText))
        return false;
    const std::optional<SharedStrings> strings = sharedStrings(zip, path, errorText);
    if (!strings)
        return false;
    const QString part = firstSheetPart(zip);
    ZipEntry sheet(zip, part);
    if (part.isEmpty() || !sheet.found()) {
        *errorText = brokenFile(path, QStringLiteral("no worksheet"));
        return false;
    }
    QXmlStreamReader xml(sheet.device());
    int rowNumber = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"row")
            continue;
        const int numbered = xml.attributes().value(QLatin1String("r")).toInt();
        rowNumber = numbered > 0 ? numbered : rowNumber + 1;
        QStringList cells;
        int column = 0;
        while (xml.readNextStartElement()) {
            if (xml.name() != u"c") {
                xml.skipCurrentElement();
                continue;
            }
            const int referenced = columnOfReference(xml.attributes().value(QLatin1String("r")));
            column = referenced > 0 ? referenced : column + 1;
            setCell(cells, column, xlsxCellText(xml, *strings));
        }
        if (!sink(rowNumber, cells))
            return true;
    }
    return readThrough(sheet, xml, path, part, errorText);
}

bool readOds(const QString &path, const RowSink &sink, QString *errorText) {
    Zip zip(path);
    if (!openZip(zip, path, errorText))
        return false;
    ZipEntry content(zip, QStringLiteral("content.xml"));
    if (!content.found()) {
        *errorText = brokenFile(path, QStringLiteral("no content"));
        return false;
    }
    QXmlStreamReader xml(content.device());
    bool inTable = false;
    int rowNumber = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"table")
            break; // the first worksheet only
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"table")
            inTable = true;
        if (!inTable || xml.name() != u"table-row")
            continue;
        const int repeated = std::max(
            1, xml.attributes().value(QLatin1String("table:number-rows-repeated")).toInt());
        QStringList cells;
        int column = 0;
        while (xml.readNextStartElement()) {
            const int columns = std::max(
                1, xml.attributes().value(QLatin1String("table:number-columns-repeated")).toInt());
            QString text;
            if (xml.name() == u"table-cell")
                text = odsCellText(xml);
            else
                xml.skipCurrentElement();
            for (int i = 0; i < columns && column < kMostColumns; ++i)
                setCell(cells, ++column, text);
        }
        for (int i = 0; i < repeated; ++i) {
            if (!sink(++rowNumber, cells))
                return true;
        }
    }
    return readThrough(content, xml, path, QStringLiteral("content.xml"), errorText);
}

} // namespace SheetFormats
