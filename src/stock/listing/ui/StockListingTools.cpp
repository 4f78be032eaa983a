#include "stock/listing/ui/StockListingTools.h"

#include "data/DatabaseConnection.h"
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
        TdlgStockFilter *shown = nullptr;
        TdlgStockFilter dialog(
            stock.module().connection().database(),
            [&host, &shown](StockListingMaster &master) {
                host.openListing(master.document(), master, shown);
            },
            host.messages(), &stock);
        shown = &dialog;
        dialog.exec();
    });
}

} // namespace StockListingTools
