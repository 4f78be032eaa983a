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

CsvReportWriter::CsvReportWriter(const QString &file) : m_file(file) {}

bool CsvReportWriter::begin(const QStringList &, const QStringList &captions) {
    if (!m_file.open(QIODevice::WriteOnly)) {
        m_errorText =
            QStringLiteral("Cannot write %1 (%2)").arg(m_file.fileName(), m_file.errorString());
        return false;
    }
    m_stream.setDevice(&m_file);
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
            m_stream << ',';
        m_stream << quoted(values.at(i));
    }
    m_stream << "\r\n";
}

bool CsvReportWriter::finish() {
    m_stream.flush();
    if (m_file.commit())
        return true;
    m_errorText =
        QStringLiteral("Cannot write %1 (%2)").arg(m_file.fileName(), m_file.errorString());
    return false;
}
