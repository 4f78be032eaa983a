#include "data/report/XlsxReportWriter.h"

#include <QFile>

#include <xlsxwriter.h>

XlsxReportWriter::XlsxReportWriter(const QString &file, unsigned rowsPerSheet)
    : m_file(file), m_partFile(file + QStringLiteral(".part")),
      m_rowsPerSheet(rowsPerSheet == 0 ? LXW_ROW_MAX : rowsPerSheet) {}

XlsxReportWriter::~XlsxReportWriter() {
    if (m_workbook)
        discard();
}

bool XlsxReportWriter::check(int error) {
    if (error == LXW_NO_ERROR)
        return true;
    m_errorText = QStringLiteral("Cannot write %1 (%2)")
                      .arg(m_file, QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(error))));
    return false;
}

bool XlsxReportWriter::begin(const QStringList &, const QStringList &captions) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    m_workbook = workbook_new_opt(QFile::encodeName(m_partFile).constData(), &options);
    if (!m_workbook) {
        m_errorText = QStringLiteral("Cannot write ") + m_file;
        return false;
    }
    m_captionFormat = workbook_add_format(m_workbook);
    format_set_bold(m_captionFormat);
    m_captions = captions;
    return startSheet();
}

bool XlsxReportWriter::startSheet() {
    m_sheet = workbook_add_worksheet(m_workbook, nullptr);
    if (!m_sheet) {
        m_errorText = QStringLiteral("Cannot write ") + m_file;
        return false;
    }
    m_row = 0;
    for (qsizetype c = 0; c < m_captions.size(); ++c) {
        if (!check(worksheet_write_string(m_sheet, m_row, static_cast<lxw_col_t>(c),
                                          m_captions.at(c).toUtf8().constData(), m_captionFormat)))
            return false;
    }
    ++m_row;
    return true;
}

bool XlsxReportWriter::writeRow(const QList<ReportCell> &cells) {
    if (m_row >= m_rowsPerSheet && !startSheet())
        return false;
    for (qsizetype c = 0; c < cells.size(); ++c) {
        const ReportCell &cell = cells.at(c);
        const auto column = static_cast<lxw_col_t>(c);
        const int error =
            cell.number ? worksheet_write_number(m_sheet, m_row, column, *cell.number, nullptr)
            : cell.text.isEmpty() ? LXW_NO_ERROR
                                  : worksheet_write_string(m_sheet, m_row, column,
                                                           cell.text.toUtf8().constData(), nullptr);
        if (!check(error))
            return false;
    }
    ++m_row;
    return true;
}

bool XlsxReportWriter::finish() {
    const lxw_error error = workbook_close(m_workbook);
    m_workbook = nullptr;
    if (!check(error)) {
        QFile::remove(m_partFile);
        return false;
    }
    QFile::remove(m_file);
    if (QFile::rename(m_partFile, m_file))
        return true;
    m_errorText = QStringLiteral("Cannot write ") + m_file;
    QFile::remove(m_partFile);
    return false;
}

void XlsxReportWriter::discard() {
    if (m_workbook)
        workbook_close(m_workbook); // what it wrote is thrown away, so its outcome does not matter
    m_workbook = nullptr;
    QFile::remove(m_partFile);
}
