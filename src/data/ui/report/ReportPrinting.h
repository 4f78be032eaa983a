#pragma once

#include "data/report/ReportOutcome.h"

#include <QString>

class QWidget;
class ReportDocument;

// Prints a report on the configured printer (blank: the system's default) through the print
// dialog, which also offers a page range and printing to a file. Cancelled when the dialog is.
ReportOutcome printReport(ReportDocument &document, const QString &printerName, QWidget *parent);

// Asks for a file and its kind (PDF, PNG pages, HTML, CSV, XLSX) and writes the report there.
ReportOutcome exportReportToFile(ReportDocument &document, QWidget *parent);
