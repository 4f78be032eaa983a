/*
 * Registers four stock window tools. Each is a lambda that builds its modal dialog from the
 * window's module (connection, item table or shelves, settings) and window host, then runs it with
 * exec.
 */
#include "stock/codes/ui/CodesStockTools.h"

#include "data/ui/HostEnvironment.h"
#include "stock/TdmStock.h"
#include "stock/codes/ui/TdlgOpenBalance.h"
#include "stock/codes/ui/TdlgShelfMain.h"
#include "stock/codes/ui/TdlgStockBarcode.h"
#include "stock/codes/ui/TdlgStockChange.h"
#include "stock/ui/StockTools.h"
#include "stock/ui/TfrmStock.h"

void CodesStockTools::registerAll() {
    // Each dialog is a local with the window as parent, so it is gone when the tool returns.
    StockTools::add(StockTool::MultipleBarcode, [](TfrmStock &stock) {
        TdlgStockBarcode dialog(stock.module().connection(), stock.module().items(),
                                masterFileEnvironment(stock.windowHost()), &stock);
        dialog.exec();
    });
    StockTools::add(StockTool::ShelfMaintenance, [](TfrmStock &stock) {
        TdlgShelfMain dialog(stock.module().connection(), stock.module().shelves(),
                             masterFileEnvironment(stock.windowHost()), &stock);
        dialog.exec();
    });
    StockTools::add(StockTool::OpeningBalance, [](TfrmStock &stock) {
        TdmStock &module = stock.module();
        FileWindowHost &host = stock.windowHost();
        TdlgOpenBalance dialog(module.connection(), module.items(), host.messages(),
                               module.settings().pricing, host.userCode(),
                               stock.serialNumberBoxShown(), &stock);
        dialog.exec();
        // The store balances are refreshed after every close, whatever the result, since the
        // dialog may have written opening movement rows.
        module.stockBalances().refresh();
    });
    StockTools::add(StockTool::CostPriceHistory, [](TfrmStock &stock) {
        TdlgStockChange dialog(stock.module().connection(), stock.module().items(),
                               stock.module().settings(), stock.windowHost(), &stock);
        dialog.exec();
    });
}
