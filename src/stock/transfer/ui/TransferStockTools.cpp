/*
 * Registers the stock window's text import, spreadsheet import and shelf-label export, and carries
 * each of them out. Each import reads its StockImportTarget first and gives up silently if that
 * fails, since the user was already told. It then runs with a progress window, reports the outcome
 * and refreshes the window's items and prices. The spreadsheet path reads the cells, logs the
 * workbook, checks the rows and stores them in a work list. It shows them in TdlgDataDetail and,
 * only on OK, imports the rows read back.
 */
#include "stock/transfer/ui/TransferStockTools.h"

#include "config/EslSettings.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "data/ui/DialogProgress.h"
#include "data/ui/FileWindowHost.h"
#include "data/ui/UserFileDialog.h"
#include "stock/TdmStock.h"
#include "stock/transfer/ExcelImportLog.h"
#include "stock/transfer/SheetCheck.h"
#include "stock/transfer/SheetImport.h"
#include "stock/transfer/SheetReader.h"
#include "stock/transfer/SheetWorkList.h"
#include "stock/transfer/TextFileImport.h"
#include "stock/transfer/ui/ImportProgress.h"
#include "stock/transfer/ui/TdlgDataDetail.h"
#include "stock/transfer/ui/TdlgEslExport.h"
#include "stock/ui/StockTools.h"
#include "stock/ui/TfrmStock.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kSaveStockFirst = QStringLiteral("Please Save The Stock First !");

// The default store's price level and the import's taxes; empty after the user was told.
std::optional<StockImportTarget> importTarget(TfrmStock &stock) {
    TdmStock &module = stock.module();
    SqlRunner sql(module.connection().database(), stock.windowHost().messages());
    return StockImportTarget::read(sql, stock.windowHost().messages(), module.settings(),
                                   stock.windowHost().userCode());
}

// Imports wrote the tables directly: the window shows what they hold now.
void rereadItems(TfrmStock &stock) {
    stock.module().items().refresh();
    stock.module().prices().refresh();
}

// Shows the wait cursor for its lifetime; the destructor restores it on every exit from the scope.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void TransferStockTools::registerAll() {
    StockTools::add(StockTool::TextFileImport, [](TfrmStock &stock) {
        TdmStock &module = stock.module();
        // The text import quietly does nothing while an item or a price is being edited; the Excel
        // import instead tells the user to save.
        if (module.items().isEditing() || module.prices().isEditing())
            return;
        // The target is read here only to refuse before the file dialog opens; importTextFile
        // reads it again.
        if (!importTarget(stock))
            return;
        const QString file =
            UserFileDialog::openFile(&stock, QStringLiteral("Text File Import"),
                                     QStringLiteral("Import"), QStringLiteral("Text File (*.txt)"));
        // Needs an existing regular file; a directory or a path that no longer exists is skipped.
        if (!file.isEmpty() && QFileInfo(file).isFile())
            importTextFile(stock, file);
    });
    StockTools::add(StockTool::ExcelImport, [](TfrmStock &stock) {
        if (stock.module().items().isEditing()) {
            stock.windowHost().messages().error(kSaveStockFirst);
            return;
        }
        const QString file =
            UserFileDialog::openFile(&stock, QStringLiteral("Excel Import"),
                                     QStringLiteral("Import"), SheetReader::fileFilter());
        if (!file.isEmpty())
            importSpreadsheet(stock, file);
    });
    StockTools::add(StockTool::EslExport, [](TfrmStock &stock) { exportShelfLabels(stock); });
}

void TransferStockTools::importTextFile(TfrmStock &stock, const QString &filePath) {
    const std::optional<StockImportTarget> target = importTarget(stock);
    if (!target)
        return;
    ImportProgress progress(&stock);
    const TextImportOutcome outcome =
        TextFileImport(stock.module().connection().database(), *target).run(filePath, progress);
    Messages &messages = stock.windowHost().messages();
    // Any error is shown before the summary, and the summary is shown in every case.
    if (!outcome.errorText.isEmpty())
        messages.error(outcome.errorText);
    messages.information(outcome.closingText());
    rereadItems(stock);
}

void TransferStockTools::importSpreadsheet(TfrmStock &stock, const QString &filePath) {
    Messages &messages = stock.windowHost().messages();
    const QString folder = stock.windowHost().programFolder();
    ExcelImportLog log(folder, QDate::currentDate());
    std::optional<QList<QStringList>> cells;
    QString error;
    {
        BusyCursor busy;
        // The read sits in its own block, so the wait cursor is gone before any message box below.
        cells = SheetReader::read(filePath, SheetRow::kColumns, &error);
    }
    if (!cells) {
        log.workbookNotOpened();
        messages.error(ExcelImportLog::kOpenFailed + QStringLiteral("\r\n") + error);
        return;
    }
    log.workbookRead(QDateTime::currentDateTime(), QDir::toNativeSeparators(filePath));
    // An empty sheet ends here once it is logged, with no message.
    if (cells->isEmpty())
        return;
    const std::optional<StockImportTarget> target = importTarget(stock);
    if (!target)
        return;
    QSqlDatabase db = stock.module().connection().database();
    DialogProgress progress(&stock);
    const std::optional<QList<SheetRow>> checked =
        SheetCheck(db, stock.module().settings().pricing).check(*cells, progress, &error);
    SheetWorkList workList(folder);
    // A failed check reports the check's error; a failed work list reports its own.
    if (!checked || !workList.create(*checked)) {
        messages.error(checked ? workList.errorText() : error);
        return;
    }
    const int passes = SheetCheck::passes(*checked);
    // Errors are the checked rows that did not pass: 120 rows with 100 passes show 20 errors.
    TdlgDataDetail detail(workList.database(), passes, int(checked->size()) - passes, &stock);
    if (detail.exec() != QDialog::Accepted)
        return;
    // The rows imported are those read back from the work list at this point, not the checked list
    // held in memory.
    const std::optional<QList<SheetRow>> rows = workList.rows();
    if (!rows) {
        messages.error(workList.errorText());
        return;
    }
    const SheetImportOutcome outcome =
        SheetImport(db, *target, stock.module().settings().pricing).run(*rows, log, progress);
    // The refresh comes before the messages, so the window shows what was written even when the
    // import stopped part way.
    rereadItems(stock);
    if (!outcome.finished)
        messages.error(outcome.errorText);
    messages.information(outcome.closingText());
}

void TransferStockTools::exportShelfLabels(TfrmStock &stock) {
    // ESLSetup.ini is read from the program folder each time the dialog opens.
    const EslSettings settings = EslSettings::read(
        IniFile(QDir(stock.windowHost().programFolder()).filePath(QStringLiteral("ESLSetup.ini"))));
    TdlgEslExport dialog(stock.module().connection().database(), settings,
                         stock.windowHost().messages(), &stock);
    dialog.setLink(stock.windowHost().linkFilter());
    dialog.exec();
}
