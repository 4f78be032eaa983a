#include "stock/listing/ui/StockListingTools.h"

#include "data/DatabaseConnection.h"
#include "data/report/ListingSettings.h"
#include "data/ui/FileWindowHost.h"
#include "stock/TdmStock.h"
#include "stock/listing/ui/TdlgStockFilter.h"
#include "stock/ui/StockTools.h"
#include "stock/ui/TfrmStock.h"

namespace StockListingTools {

void registerAll() {
    StockTools::add(StockTool::StockListing, [](TfrmStock &stock) {
        FileWindowHost &host = stock.windowHost();
        const ListingUser user{host.userCode(), host.userTitle(),
                               [&host](const QString &code) { return host.hasRight(code); }};
        TdlgStockFilter dialog(
            stock.module().connection().database(),
            ListingSettings::fromConfig(host.runningConfig(), host.programFolder()), user,
            host.messages(), &stock);
        dialog.exec();
    });
}

} // namespace StockListingTools
