#pragma once

#include "data/report/ReportDataWriter.h"

#include <QSaveFile>
#include <QTextStream>

// A plain HTML page: the heading lines, then one table of the rows, numbers right-aligned.
class HtmlReportWriter : public ReportDataWriter {
public:
    explicit HtmlReportWriter(const QString &file);

    bool begin(const QStringList &headingLines, const QStringList &captions) override;
    bool writeRow(const QList<ReportCell> &cells) override;
    bool finish() override;
    void discard() override { m_file.cancelWriting(); }
    QString errorText() const override { return m_errorText; }

private:
    QSaveFile m_file;
    QTextStream m_stream;
    QString m_errorText;
};
