/*
 * Runs print and export of a ReportDocument from the UI. Printing makes sure the document is
 * paginated, so the print dialog can offer a page range, then configures the printer from the
 * layout's page. Export maps the file dialog's chosen filter back to a format, appends a matching
 * suffix when needed and writes the file under a progress dialog.
 */
#include "data/ui/report/ReportPrinting.h"

#include "data/report/ReportDocument.h"
#include "data/report/ReportExport.h"
#include "data/ui/DialogProgress.h"
#include "data/ui/UserFileDialog.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

ReportOutcome printReport(ReportDocument &document, const QString &printerName, QWidget *parent) {
    DialogProgress progress(parent);
    // The page count must be known before the dialog's range can be set. A cancelled or failed
    // pagination is returned as it is.
    if (!document.isPaginated()) {
        const ReportOutcome counted = document.paginate(progress);
        if (!counted.done())
            return counted;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!printerName.trimmed().isEmpty())
        printer.setPrinterName(printerName.trimmed());
    // Full-page mode places the layout on the whole sheet, so only the report's own margins apply.
    printer.setFullPage(true); // the layout's own margins apply
    printer.setPageLayout(document.layout().page.deviceLayout());
    printer.setDocName(QStringLiteral("Listing"));

    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange);
    dialog.setMinMax(1, document.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return ReportOutcome::cancelled();
    const bool range = printer.printRange() == QPrinter::PageRange;
    // When all pages are chosen, 1 and 0 are passed as the page range.
    return document.print(printer, progress, range ? printer.fromPage() : 1,
                          range ? printer.toPage() : 0);
}

ReportOutcome exportReportToFile(ReportDocument &document, QWidget *parent) {
    struct Choice {
        ReportFormat format;
        QString filter;
    };
    const QList<Choice> choices{
        {ReportFormat::Pdf, QStringLiteral("PDF document (*.pdf)")},
        {ReportFormat::Png, QStringLiteral("PNG pictures, one per page (*.png)")},
        {ReportFormat::Html, QStringLiteral("HTML page (*.html)")},
        {ReportFormat::Csv, QStringLiteral("Comma-separated values (*.csv)")},
        {ReportFormat::Xlsx, QStringLiteral("Excel workbook (*.xlsx)")},
    };
    QStringList filters;
    for (const Choice &choice : choices)
        filters.append(choice.filter);
    // The filter list starts on PDF; the dialog writes the filter the user picked back into this
    // string.
    QString selected = filters.first();
    QString file =
        UserFileDialog::saveFile(parent, QStringLiteral("Export"), QStringLiteral("Export"),
                                 filters.join(QStringLiteral(";;")), &selected);
    if (file.isEmpty())
        return ReportOutcome::cancelled();
    // The filters were built in the same order as choices, so the filter's index is the choice's
    // index.
    const ReportFormat format = choices.at(filters.indexOf(selected)).format;
    const QString suffix = reportFormatName(format);
    // Unless the name already ends in the format's name, compared without case, that name is
    // appended after a dot.
    if (QFileInfo(file).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        file += u'.' + suffix;
    DialogProgress progress(parent);
    return exportReport(document, format, file, progress);
}
