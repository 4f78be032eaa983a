#pragma once

#include "data/report/TextReportWriter.h"

// A plain HTML page: the heading lines, then one table of the rows, numbers right-aligned.
class HtmlReportWriter : public TextReportWriter {
public:
    explicit HtmlReportWriter(const QString &file) : TextReportWriter(file) {}

    bool begin(const QStringList &headingLines, const QStringList &captions) override;
    bool writeRow(const QList<ReportCell> &cells) override;
    bool finish() override;
};
