/*
 * Writes a report as one HTML page. begin opens the file and writes the head, the heading lines
 * and the table's header row. writeRow adds one body row, and finish closes the table and the
 * page, then commits the file. Rows must come between begin and finish, because the markup begin
 * opens is only closed in finish. Every text is HTML-escaped.
 */
#include "data/report/HtmlReportWriter.h"

bool HtmlReportWriter::begin(const QStringList &headingLines, const QStringList &captions) {
    if (!openFile())
        return false;
    QTextStream &out = stream();
    // The first heading line serves as both the page title and the h1. An empty list gives an
    // empty title and no heading.
    const QString title = headingLines.isEmpty() ? QString() : headingLines.first();
    out << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>"
        << title.toHtmlEscaped() << "</title>\n"
        << "<style>table{border-collapse:collapse}th,td{border:1px solid #999;"
           "padding:2px 6px;text-align:left}td.number{text-align:right}</style>\n"
        << "</head>\n<body>\n";
    for (qsizetype i = 0; i < headingLines.size(); ++i) {
        const char *tag = i == 0 ? "h1" : "p";
        out << '<' << tag << '>' << headingLines.at(i).toHtmlEscaped() << "</" << tag << ">\n";
    }
    out << "<table>\n<thead><tr>";
    for (const QString &caption : captions)
        out << "<th>" << caption.toHtmlEscaped() << "</th>";
    out << "</tr></thead>\n<tbody>\n";
    return true;
}

bool HtmlReportWriter::writeRow(const QList<ReportCell> &cells) {
    QTextStream &out = stream();
    out << "<tr>";
    // Number cells get the number class, which the style sheet right-aligns; other cells stay
    // left-aligned.
    for (const ReportCell &cell : cells)
        out << (cell.number ? "<td class=\"number\">" : "<td>") << cell.text.toHtmlEscaped()
            << "</td>";
    out << "</tr>\n";
    return true;
}

bool HtmlReportWriter::finish() {
    stream() << "</tbody>\n</table>\n</body>\n</html>\n";
    return commitFile();
}
