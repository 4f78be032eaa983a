#pragma once

#include "data/report/ReportDataWriter.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// An .xlsx workbook: a bold caption row, then the rows, numbers as numbers. Rows that do not fit
// one sheet go on in a next sheet under the captions again. The sheets are streamed (the
// library's constant-memory mode) into a side file that replaces the target only when complete.
class XlsxReportWriter : public ReportDataWriter {
public:
    // rowsPerSheet: 0 for as many as a sheet holds.
    explicit XlsxReportWriter(const QString &file, unsigned rowsPerSheet = 0);
    ~XlsxReportWriter() override;

    bool begin(const QStringList &headingLines, const QStringList &captions) override;
    bool writeRow(const QList<ReportCell> &cells) override;
    bool finish() override;
    void discard() override;
    QString errorText() const override { return m_errorText; }

private:
    bool check(int error);
    bool startSheet();

    QString m_file;
    QString m_partFile;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_captionFormat = nullptr;
    unsigned m_rowsPerSheet;
    QStringList m_captions;
    unsigned m_row = 0;
    QString m_errorText;
};
