#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One value of a data export: its printed text, and the number behind it when it is one, so
// spreadsheets get numbers they can add up.
struct ReportCell {
    QString text;
    std::optional<double> number;
};

// A file that receives a report's rows as data (HTML, CSV, XLSX), a row at a time.
class ReportDataWriter {
public:
    virtual ~ReportDataWriter() = default;

    // headingLines: the report's title lines; captions: one per column.
    virtual bool begin(const QStringList &headingLines, const QStringList &captions) = 0;
    virtual bool writeRow(const QList<ReportCell> &cells) = 0;
    // Completes the file.
    virtual bool finish() = 0;
    // Drops what was written, leaving no file behind.
    virtual void discard() = 0;
    virtual QString errorText() const = 0;
    // Whether a number's printed text is written; a spreadsheet takes the number alone.
    virtual bool wantsNumberText() const { return true; }
};
