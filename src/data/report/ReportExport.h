#pragma once

#include "data/report/ReportOutcome.h"

#include <QString>

#include <optional>

class Progress;
class ReportDocument;

// The files a report can be sent to: pages (PDF, PNG) or the rows as data (HTML, CSV, XLSX).
enum class ReportFormat { Pdf, Png, Html, Csv, Xlsx };

// "pdf", "png", "html", "csv", "xlsx" (any case).
std::optional<ReportFormat> reportFormatFromName(const QString &name);
QString reportFormatName(ReportFormat format);

ReportOutcome exportReport(ReportDocument &document, ReportFormat format, const QString &file,
                           Progress &progress);
