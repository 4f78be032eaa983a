/*
 * Registers six stock-window tools with StockTools. Each one is a callback that takes the
 * TfrmStock it is opened from and runs a modal dialog. Most open their dialog straight away. The
 * price-range copy and the periodical offer first check the current price table, and the copy also
 * checks the CHGPRI right. The more-setting dialog is given the variant settings read from
 * Setup.ini in the program folder.
 */
#include "stock/variants/ui/VariantStockTools.h"

#include "core/IniFile.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "data/ui/FileWindowHost.h"
#include "stock/TdmStock.h"
#include "stock/ui/StockTools.h"
#include "stock/ui/TfrmStock.h"
#include "stock/variants/ui/TdlgCopyPriceRange.h"
#include "stock/variants/ui/TdlgMoreSetting.h"
#include "stock/variants/ui/TdlgStockOfferPrice.h"
#include "stock/variants/ui/TdlgStockTaxable.h"
#include "stock/variants/ui/TfrmStock_CS.h"
#include "stock/variants/ui/TfrmUpdateAll.h"

#include <QDir>

namespace {

// Copies the table's current row into a map, one entry per field name, to pass to
// TdlgCopyPriceRange.
QVariantMap currentRow(const Table &table) {
    QVariantMap row;
    for (const QString &field : table.fieldNames())
        row.insert(field, table.value(field));
    return row;
}

// Setup.ini is read each time the tool opens, so edits made to the file since the last opening are
// seen.
VariantSettings settingsOf(TfrmStock &stock) {
    return VariantSettings::read(
        IniFile(QDir(stock.windowHost().programFolder()).filePath(QStringLiteral("Setup.ini"))));
}

void copyPriceRange(TfrmStock &stock) {
    const Table &prices = stock.module().prices();
    // Without the CHGPRI right, or with no price rows, the tool returns without any message.
    if (!stock.windowHost().hasRight(QStringLiteral("CHGPRI")) || prices.isEmpty())
        return;
    SqlRunner sql(stock.module().connection().database(), stock.windowHost().messages());
    TdlgCopyPriceRange dialog(currentRow(prices), sql, stock.windowHost().messages(),
                              stock.windowHost().userCode(), &stock);
    dialog.exec();
}

void periodicalOfferPrice(TfrmStock &stock) {
    const Table &prices = stock.module().prices();
    // An unsaved price edit is checked before emptiness. It gives an error message, whereas an
    // empty price table returns silently.
    if (prices.isEditing()) {
        stock.windowHost().messages().error(QStringLiteral("Please Save The Price First !"));
        return;
    }
    if (prices.isEmpty())
        return;
    TdlgStockOfferPrice dialog(stock);
    dialog.exec();
}

} // namespace

void VariantStockTools::registerAll() {
    StockTools::add(StockTool::AttributeSize, [](TfrmStock &stock) {
        // The window is local and exec() blocks, so it lives exactly as long as the dialog is
        // shown.
        TfrmStock_CS window(stock);
        window.exec();
    });
    StockTools::add(StockTool::UpdateAttributeSize, [](TfrmStock &stock) {
        TfrmUpdateAll window(stock);
        window.exec();
    });
    StockTools::add(StockTool::StockTaxable, [](TfrmStock &stock) {
        TdlgStockTaxable dialog(stock);
        dialog.exec();
    });
    StockTools::add(StockTool::CopyPriceRange, copyPriceRange);
    StockTools::add(StockTool::MoreSetting, [](TfrmStock &stock) {
        TdlgMoreSetting dialog(stock, settingsOf(stock));
        dialog.exec();
    });
    StockTools::add(StockTool::PeriodicalOfferPrice, periodicalOfferPrice);
}
