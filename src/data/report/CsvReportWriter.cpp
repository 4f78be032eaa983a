/*
 * Writes a report as CSV. begin opens the file and writes the captions line, writeRow writes one
 * line of cell texts, and finish commits the file. A value is quoted only when it needs it.
 */
#include "data/report/CsvReportWriter.h"

namespace {

bool needsQuotes(const QString &value) {
    for (QChar ch : value) {
        // Only a comma, quote or line break forces quotes. Leading and trailing blanks are kept
        // unquoted.
        if (ch == u',' || ch == u'"' || ch == u'\n' || ch == u'\r')
            return true;
    }
    return false;
}

QString quoted(const QString &value) {
    if (!needsQuotes(value))
        return value;
    QString escaped = value;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

} // namespace

// The heading lines are not written; the CSV carries only the captions as its header.
bool CsvReportWriter::begin(const QStringList &, const QStringList &captions) {
    if (!openFile())
        return false;
    writeLine(captions);
    return true;
}

bool CsvReportWriter::writeRow(const QList<ReportCell> &cells) {
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            stream() << ',';
        stream() << quoted(cells.at(i).text);
    }
    // Every line ends with CRLF, the last one too.
    stream() << "\r\n";
    return true;
}

void CsvReportWriter::writeLine(const QStringList &values) {
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            stream() << ',';
        stream() << quoted(values.at(i));
    }
    stream() << "\r\n";
}
