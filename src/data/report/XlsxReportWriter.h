#pragma once

#include "data/report/ReportDataWriter.h"

#include <QByteArray>

#include <memory>

class ZipPackage;

// An .xlsx workbook: a bold caption row, then the rows, numbers as numbers. Rows that do not fit
// one sheet go on in a next sheet under the captions again. Each sheet's XML is made here and
// streamed into the package as it grows (strings inline, so nothing is held for the end), into
// a side file that replaces the target only when complete.
class XlsxReportWriter : public ReportDataWriter {
public:
    // The rows a sheet holds, the caption row included.
    static constexpr unsigned kSheetRows = 1048576;

    // rowsPerSheet: 0 for as many as a sheet holds.
    explicit XlsxReportWriter(const QString &file, unsigned rowsPerSheet = 0);
    ~XlsxReportWriter() override;

    bool begin(const QStringList &headingLines, const QStringList &captions) override;
    bool writeRow(const QList<ReportCell> &cells) override;
    bool finish() override;
    void discard() override;
    QString errorText() const override { return m_errorText; }
    bool wantsNumberText() const override { return false; }

private:
    bool failed();
    bool startSheet();
    bool endSheet();
    bool flush();
    void startRow();
    void appendCellStart(qsizetype column, bool referenced);
    void appendText(const QString &text);
    void appendNumber(double value);
    bool writePackageParts();

    QString m_file;
    QString m_partFile;
    std::unique_ptr<ZipPackage> m_package;
    unsigned m_rowsPerSheet;
    QStringList m_captions;
    QList<QByteArray> m_columnNames; // "A", "B", ... for the cells that need their reference
    QByteArray m_xml;                // the current sheet's XML not yet handed to the package
    int m_sheets = 0;
    unsigned m_row = 0; // rows in the current sheet
    QString m_errorText;
};
