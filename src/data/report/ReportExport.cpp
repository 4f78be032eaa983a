/*
 * Maps format names to ReportFormat values and sends a ReportDocument to a file in one of them.
 * PDF and PNG go through the document's own page writers. The three data formats go through the
 * document's writeData, using a ReportDataWriter made for the file.
 */
#include "data/report/ReportExport.h"

#include "data/report/CsvReportWriter.h"
#include "data/report/HtmlReportWriter.h"
#include "data/report/ReportDocument.h"
#include "data/report/XlsxReportWriter.h"

#include <memory>

namespace {

// The order in which reportFormatFromName tries the names; a format left out of this list could
// never be found by name.
constexpr ReportFormat allFormats[] = {ReportFormat::Pdf, ReportFormat::Png, ReportFormat::Html,
                                       ReportFormat::Csv, ReportFormat::Xlsx};

// Only Html, Csv and Xlsx get a writer. Pdf and Png give null, since exportReport handles them
// before it asks for a writer.
std::unique_ptr<ReportDataWriter> dataWriter(ReportFormat format, const QString &file) {
    switch (format) {
    case ReportFormat::Html:
        return std::make_unique<HtmlReportWriter>(file);
    case ReportFormat::Csv:
        return std::make_unique<CsvReportWriter>(file);
    case ReportFormat::Xlsx:
        return std::make_unique<XlsxReportWriter>(file);
    default:
        return nullptr;
    }
}

} // namespace

QString reportFormatName(ReportFormat format) {
    switch (format) {
    case ReportFormat::Pdf:
        return QStringLiteral("pdf");
    case ReportFormat::Png:
        return QStringLiteral("png");
    case ReportFormat::Html:
        return QStringLiteral("html");
    case ReportFormat::Csv:
        return QStringLiteral("csv");
    case ReportFormat::Xlsx:
        return QStringLiteral("xlsx");
    }
    return {};
}

// Compares the name with each format's name without regard to case, so "PDF" and "Pdf" both give
// Pdf; text matching no format gives no value.
std::optional<ReportFormat> reportFormatFromName(const QString &name) {
    for (ReportFormat format : allFormats) {
        if (name.compare(reportFormatName(format), Qt::CaseInsensitive) == 0)
            return format;
    }
    return std::nullopt;
}

ReportOutcome exportReport(ReportDocument &document, ReportFormat format, const QString &file,
                           Progress &progress) {
    switch (format) {
    case ReportFormat::Pdf:
        return document.writePdf(file, progress);
    case ReportFormat::Png:
        return document.writePngPages(file, progress);
    // Reached by Html, Csv and Xlsx, each of which gets a writer from dataWriter. Only a finished
    // data export records the file it wrote in the outcome.
    default: {
        const std::unique_ptr<ReportDataWriter> writer = dataWriter(format, file);
        ReportOutcome outcome = document.writeData(*writer, progress);
        if (outcome.done())
            outcome.files = QStringList{file};
        return outcome;
    }
    }
}
