#pragma once

#include "data/report/ReportDataWriter.h"

#include <QSaveFile>
#include <QTextStream>

// Comma-separated values, UTF-8, one header line of captions, CRLF line ends; a value holding a
// comma, quote or line break is quoted with its quotes doubled.
class CsvReportWriter : public ReportDataWriter {
public:
    explicit CsvReportWriter(const QString &file);

    bool begin(const QStringList &headingLines, const QStringList &captions) override;
    bool writeRow(const QList<ReportCell> &cells) override;
    bool finish() override;
    void discard() override { m_file.cancelWriting(); }
    QString errorText() const override { return m_errorText; }

private:
    void writeLine(const QStringList &values);

    QSaveFile m_file;
    QTextStream m_stream;
    QString m_errorText;
};
