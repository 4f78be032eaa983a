#pragma once

#include "data/report/TextReportWriter.h"

// Comma-separated values, UTF-8, one header line of captions, CRLF line ends; a value holding a
// comma, quote or line break is quoted with its quotes doubled.
class CsvReportWriter : public TextReportWriter {
public:
    explicit CsvReportWriter(const QString &file) : TextReportWriter(file) {}

    bool begin(const QStringList &headingLines, const QStringList &captions) override;
    bool writeRow(const QList<ReportCell> &cells) override;
    bool finish() override { return commitFile(); }

private:
    void writeLine(const QStringList &values);
};
