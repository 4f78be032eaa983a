/*
 * Registers the stock window's listing tool: each use builds the filter dialog on the stock
 * module's database, passes it the window host's link filter so listings keep to the items the
 * user sees, and runs it modally, with OK opening listings through the host.
 */
#include "stock/listing/ui/StockListingTools.h"

#include "data/DatabaseConnection.h"
#include "data/master/LinkFilter.h"
#include "data/ui/FileWindowHost.h"
#include "stock/TdmStock.h"
#include "stock/listing/StockListingMaster.h"
#include "stock/listing/ui/TdlgStockFilter.h"
#include "stock/ui/StockTools.h"
#include "stock/ui/TfrmStock.h"

namespace StockListingTools {

void registerAll() {
    StockTools::add(StockTool::StockListing, [](TfrmStock &stock) {
        FileWindowHost &host = stock.windowHost();
        TdlgStockFilter dialog(
            stock.module().connection().database(),
            [&host](StockListingMaster &master, QWidget *parent) {
                host.openListing(master.document(), master, parent);
            },
            host.messages(), &stock);
        const LinkFilter link = host.linkFilter();
        dialog.setLink({link.stockColumn(), link.codes()});
        dialog.exec();
    });
}

} // namespace StockListingTools
