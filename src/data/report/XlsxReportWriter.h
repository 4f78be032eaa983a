#pragma once

#include "data/report/ReportDataWriter.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// An .xlsx workbook of one sheet: a bold caption row, then the rows, numbers as numbers. The
// sheet is streamed (the library's constant-memory mode) into a side file that replaces the
// target only when complete.
class XlsxReportWriter : public ReportDataWriter {
public:
    explicit XlsxReportWriter(const QString &file);
    ~XlsxReportWriter() override;

    bool begin(const QStringList &headingLines, const QStringList &captions) override;
    bool writeRow(const QList<ReportCell> &cells) override;
    bool finish() override;
    void discard() override;
    QString errorText() const override { return m_errorText; }

private:
    bool check(int error);

    QString m_file;
    QString m_partFile;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_captionFormat = nullptr;
    unsigned m_row = 0;
    QString m_errorText;
};
