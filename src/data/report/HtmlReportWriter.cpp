#include "data/report/HtmlReportWriter.h"

HtmlReportWriter::HtmlReportWriter(const QString &file) : m_file(file) {}

bool HtmlReportWriter::begin(const QStringList &headingLines, const QStringList &captions) {
    if (!m_file.open(QIODevice::WriteOnly)) {
        m_errorText =
            QStringLiteral("Cannot write %1 (%2)").arg(m_file.fileName(), m_file.errorString());
        return false;
    }
    m_stream.setDevice(&m_file);
    const QString title = headingLines.isEmpty() ? QString() : headingLines.first();
    m_stream << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>"
             << title.toHtmlEscaped() << "</title>\n"
             << "<style>table{border-collapse:collapse}th,td{border:1px solid #999;"
                "padding:2px 6px;text-align:left}td.number{text-align:right}</style>\n"
             << "</head>\n<body>\n";
    for (qsizetype i = 0; i < headingLines.size(); ++i) {
        const char *tag = i == 0 ? "h1" : "p";
        m_stream << '<' << tag << '>' << headingLines.at(i).toHtmlEscaped() << "</" << tag << ">\n";
    }
    m_stream << "<table>\n<thead><tr>";
    for (const QString &caption : captions)
        m_stream << "<th>" << caption.toHtmlEscaped() << "</th>";
    m_stream << "</tr></thead>\n<tbody>\n";
    return true;
}

bool HtmlReportWriter::writeRow(const QList<ReportCell> &cells) {
    m_stream << "<tr>";
    for (const ReportCell &cell : cells)
        m_stream << (cell.number ? "<td class=\"number\">" : "<td>") << cell.text.toHtmlEscaped()
                 << "</td>";
    m_stream << "</tr>\n";
    return true;
}

bool HtmlReportWriter::finish() {
    m_stream << "</tbody>\n</table>\n</body>\n</html>\n";
    m_stream.flush();
    if (m_file.commit())
        return true;
    m_errorText =
        QStringLiteral("Cannot write %1 (%2)").arg(m_file.fileName(), m_file.errorString());
    return false;
}
