#include "data/report/CsvReportWriter.h"

namespace {

QString quoted(const QString &value) {
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n') &&
        !value.contains(u'\r'))
        return value;
    QString escaped = value;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

} // namespace

bool CsvReportWriter::begin(const QStringList &, const QStringList &captions) {
    if (!openFile())
        return false;
    writeLine(captions);
    return true;
}

bool CsvReportWriter::writeRow(const QList<ReportCell> &cells) {
    QStringList values;
    for (const ReportCell &cell : cells)
        values.append(cell.text);
    writeLine(values);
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
