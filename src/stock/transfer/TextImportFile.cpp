/*
 * Opens a stock text import file, finds its encoding and counts its lines in one pass, then gives
 * it out a line at a time. A UTF-16 or UTF-32 byte order mark sends the file to m_unicode, a text
 * stream. Any other file is scanned as raw bytes, trying UTF-8 as it goes, then rewound so that
 * readLine can split lines itself through nextLineBytes and decode them with m_decoder. open must
 * succeed before atEnd or readLine are called.
 */
#include "stock/transfer/TextImportFile.h"

#include "stock/transfer/TextImportLine.h"

#include <langinfo.h>

#include <algorithm>
#include <optional>

namespace {

// The encoding a file that is not UTF-8 was written in.
QByteArray eightBitEncoding() {
    // nl_langinfo gives the codeset of the C library's current locale; neither the ASCII names nor
    // UTF-8 name an 8-bit encoding for a file that failed UTF-8, so they fall through to
    // Windows-1252.
    const QByteArray codeset = QByteArray(nl_langinfo(CODESET)).toUpper();
    const bool usable = !codeset.isEmpty() && codeset != "UTF-8" && codeset != "UTF8" &&
                        codeset != "ANSI_X3.4-1968" && codeset != "ASCII" &&
                        QStringDecoder(codeset.constData()).isValid();
    if (usable)
        return codeset;
    if (QStringDecoder("windows-1252").isValid())
        return QByteArrayLiteral("windows-1252");
    return QByteArrayLiteral("ISO-8859-1");
}

// The encoding a UTF-16 or UTF-32 byte order mark at the start names.
std::optional<QStringConverter::Encoding> wideByteOrderMark(const QByteArray &start) {
    const std::optional<QStringConverter::Encoding> encoding =
        QStringConverter::encodingForData(start);
    // A UTF-8 byte order mark is left to the byte scan in open, which decodes UTF-8 with or
    // without one; only the wide encodings take the text stream.
    if (!encoding || *encoding == QStringConverter::Utf8 || *encoding == QStringConverter::Latin1 ||
        *encoding == QStringConverter::System)
        return std::nullopt;
    return encoding;
}

} // namespace

qsizetype TextImportFile::longestLineBytes() {
    // For example, a longest valid line of 1000 characters allows 1000 × 3 × 4 = 12000 bytes.
    constexpr int kBytesPerCharacter = 3;
    constexpr int kRoomToSpare = 4;
    return qsizetype(TextImportLine::longestValidLength()) * kBytesPerCharacter * kRoomToSpare;
}

QString TextImportFile::tooLongText(qint64 lineNumber) {
    return QStringLiteral("Line %1 is longer than any stock import line can be (more than %2 "
                          "bytes): the file is not imported.")
        .arg(lineNumber)
        .arg(longestLineBytes());
}

bool TextImportFile::open(const QString &path, QString *errorText) {
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly)) {
        *errorText = m_file.errorString();
        return false;
    }
    if (const auto encoding = wideByteOrderMark(m_file.peek(4))) {
        // A second handle counts the lines so that m_file stays at its start for m_unicode; when
        // it cannot be opened, no lines are counted and m_lines stays 0.
        QFile counted(path);
        if (counted.open(QIODevice::ReadOnly)) {
            QTextStream lines(&counted);
            lines.setEncoding(*encoding);
            // Two bytes at least a character: read no more of a line than the limit allows.
            const qint64 longest = longestLineBytes() / 2;
            while (!lines.atEnd()) {
                ++m_lines;
                // A limit of longest + 1 characters is enough to tell that a line is too long
                // without reading all of it.
                if (lines.readLine(longest + 1).size() > longest) {
                    *errorText = tooLongText(m_lines);
                    return false;
                }
            }
        }
        m_encodingName = QLatin1String(QStringConverter::nameForEncoding(*encoding));
        // peek did not move m_file's position, so the stream starts at the byte order mark.
        m_unicode = std::make_unique<QTextStream>(&m_file);
        m_unicode->setEncoding(*encoding);
        return true;
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    char buffer[1 << 16];
    qint64 read = 0;
    // Starting as if just after an LF means an empty file counts no lines.
    char last = '\n';
    qint64 lineLength = 0; // of the line counted, so far
    const qint64 longest = longestLineBytes();
    while ((read = m_file.read(buffer, sizeof buffer)) > 0) {
        for (qint64 i = 0; i < read; ++i) {
            // A CR ends a line unless an LF follows, which ends it then.
            if (buffer[i] == '\n' || (last == '\r' && buffer[i] != '\n')) {
                ++m_lines;
                lineLength = 0;
            }
            last = buffer[i];
            // Line ends don't count toward the length, and the line reported is the one being
            // read, m_lines + 1, because m_lines counts only finished lines.
            if (last != '\n' && last != '\r' && ++lineLength > longest) {
                *errorText = tooLongText(m_lines + 1);
                return false;
            }
        }
        // The decoder keeps its state between blocks, so a character split across two reads still
        // decodes; after the first error nothing more is decoded.
        if (!utf8.hasError())
            QString(utf8.decode(QByteArrayView(buffer, read))); // decoded only when converted
    }
    // A last line without a line end still counts: "a\nb" gives 2 lines and "a\n" gives 1, while a
    // final CR leaves last at '\r' and its line is counted here.
    m_lines += last != '\n' ? 1 : 0;
    const QByteArray encoding = utf8.hasError() ? eightBitEncoding() : QByteArrayLiteral("UTF-8");
    m_encodingName = QString::fromLatin1(encoding);
    m_decoder = QStringDecoder(encoding.constData());
    m_file.seek(0);
    return true;
}

bool TextImportFile::atEnd() const {
    // On the byte path the end comes only when the buffer is used up and the file has nothing
    // left, so a final line end gives no empty last line.
    return m_unicode ? m_unicode->atEnd() : m_start >= m_buffer.size() && m_file.atEnd();
}

QString TextImportFile::readLine() {
    if (m_unicode)
        return m_unicode->readLine();
    QByteArray line;
    // At the end of the file nextLineBytes leaves line empty and an empty string comes back;
    // m_decoder carries its state from one line to the next.
    nextLineBytes(&line);
    return m_decoder.decode(line);
}

// Each byte is searched for a line end once, however many reads a line takes.
bool TextImportFile::nextLineBytes(QByteArray *line) {
    for (;;) {
        // Once a line is taken, m_start can move past m_searched, hence the larger of the two.
        qsizetype end = qMax(m_start, m_searched);
        while (end < m_buffer.size() && m_buffer[end] != '\n' && m_buffer[end] != '\r')
            ++end;
        m_searched = end;
        const bool more = !m_file.atEnd();
        // A CR last in the buffer may be the first half of a CR LF.
        const bool complete = end < m_buffer.size() - 1 ||
                              (end == m_buffer.size() - 1 && m_buffer[end] == '\n') || !more;
        if (complete) {
            // With no line end, no bytes left and nothing more to read, the file is done. Bytes
            // without a final line end still come back as the last line, and m_start then moves
            // past the buffer's end, which atEnd treats as used up.
            if (end >= m_buffer.size() && m_start >= m_buffer.size() && !more)
                return false;
            *line = m_buffer.mid(m_start, end - m_start);
            m_start = end + 1;
            // A CR LF is skipped as one line end; a lone CR or LF is skipped by the step above.
            if (end + 1 < m_buffer.size() && m_buffer[end] == '\r' && m_buffer[end + 1] == '\n')
                ++m_start;
            return true;
        }
        // No line end yet, or a CR in the last byte: used bytes are dropped before more are read.
        // Because open refused any line over longestLineBytes, the buffer holds at most one
        // partial line plus one read.
        m_buffer.remove(0, m_start);
        m_searched -= m_start;
        m_start = 0;
        m_buffer += m_file.read(1 << 16);
    }
}
