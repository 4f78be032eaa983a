/*
 * Registers the packaging tools with StockTools. Each tool receives the stock window and runs a
 * modal window or dialog on the module's current item. Packaging opens the components window for
 * an HM or CP item and the packaging utilities for any other item. PackagePrice refuses a
 * non-package with a message. PurchaseWithPurchase opens for any item.
 */
#include "stock/packages/ui/PackagesStockTools.h"

#include "columns/MAS_STOCK.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/table/Table.h"
#include "stock/TdmStock.h"
#include "stock/codes/ui/StockToolSettings.h"
#include "stock/packages/PackageCosting.h"
#include "stock/packages/PackagePriceList.h"
#include "stock/packages/ui/TdlgPackagePrice.h"
#include "stock/packages/ui/TdlgUpdPkgCost.h"
#include "stock/packages/ui/TfrmStock_PWP.h"
#include "stock/packages/ui/TfrmStock_Pkg.h"
#include "stock/ui/StockTools.h"
#include "stock/ui/TfrmStock.h"

namespace {

void openUtilities(TfrmStock &stock) {
    TdlgUpdPkgCost dialog(stock.module(), stock.windowHost(), &stock);
    dialog.exec();
}

} // namespace

void PackagesStockTools::registerAll() {
    // A package opens its own components; any other item the packages that hold it.
    StockTools::add(StockTool::Packaging, [](TfrmStock &stock) {
        if (!PackageCosting::isPackage(stock.module().items().text(MAS_STOCK::M_TYPE))) {
            openUtilities(stock);
            return;
        }
        // The caption and the attribute-and-size hook are set only while the window runs and are
        // cleared afterwards. The hook captures the window by reference, so it must not outlive
        // this scope.
        TfrmStock_Pkg window(stock.module(), stock.windowHost(),
                             attributeSizeKept(stock.windowHost()), &stock);
        // While it is open the item rules log under the package window's caption.
        stock.setWorkingWindow(TfrmStock_Pkg::kCaption);
        stock.setAttributeSizeInput(
            [&window](const QString &parent) { window.openAttributeSizeInput(parent); });
        window.exec();
        stock.setAttributeSizeInput({});
        stock.setWorkingWindow({});
        // The refresh lets the item list show rows written while the window was open.
        stock.module().items().refresh();
    });
    // The same function serves the utilities tool that the Packaging tool uses for non-packages.
    StockTools::add(StockTool::PackagingUtilities, openUtilities);
    StockTools::add(StockTool::PackagePrice, [](TfrmStock &stock) {
        const Table &items = stock.module().items();
        if (!PackageCosting::isPackage(items.text(MAS_STOCK::M_TYPE))) {
            stock.windowHost().messages().error(PackagePriceList::kNotAPackage,
                                                Messages::Button::Cancel);
            return;
        }
        TdlgPackagePrice dialog(stock.module().connection().database(),
                                items.text(MAS_STOCK::M_PLULINKID),
                                stock.module().settings().pricing,
                                attributeSizeKept(stock.windowHost()), stock.windowHost(), &stock);
        dialog.exec();
    });
    StockTools::add(StockTool::PurchaseWithPurchase, [](TfrmStock &stock) {
        TfrmStock_PWP window(stock.module(), stock.windowHost(),
                             attributeSizeKept(stock.windowHost()), &stock);
        window.exec();
    });
}
