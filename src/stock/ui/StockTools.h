#pragma once

#include <QHash>

#include <functional>

class TfrmStock;

// The windows the stock window's commands and buttons open. Each is built by its own module and
// registered at start-up; the stock window has checked its refusals (a pending edit, rights, the
// item's kind) before it opens one.
enum class StockTool {
    Packaging,
    PackagingUtilities,
    PurchaseWithPurchase,
    AttributeSize,
    UpdateAttributeSize,
    OpeningBalance,
    StockTaxable,
    CopyPriceRange,
    MoreSetting,
    PeriodicalOfferPrice,
    ShelfMaintenance,
    MultipleBarcode,
    CostPriceHistory,
    ExcelImport,
    TextFileImport,
    EslExport,
    StockListing,
};

class StockTools {
public:
    using Opener = std::function<void(TfrmStock &)>;

    static void add(StockTool tool, Opener opener);
    // Empty when no module has registered the tool.
    static Opener find(StockTool tool);

private:
    static QHash<StockTool, Opener> &openers();
};
