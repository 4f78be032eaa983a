#pragma once

#include "stock/StockWindowState.h"

#include <QHash>
#include <QStringList>

#include <functional>

class TfrmStock;

// The windows the stock window's commands and buttons open. Each is built by its own module and
// registered at start-up; the stock window has checked its refusals (a pending edit, rights, the
// item's kind) before it opens one.
enum class StockTool {
    Packaging,
    PackagingUtilities,
    PackagePrice,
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
    // The rights a tool needs before it opens: those of the single edits it writes in bulk.
    // Tools without any open as browsers for a group that may not change what they show.
    static QStringList rightsOf(StockTool tool);
    // Empty when no module has registered the tool.
    static Opener find(StockTool tool);

    // The picker of a child's cell over an attribute-and-size item's matrix (for the package
    // window), registered by the module that shows matrices.
    using CellPicker = std::function<std::optional<MatrixCell>(TfrmStock &, const QString &)>;
    static void setCellPicker(CellPicker picker);
    static CellPicker cellPicker();

private:
    static QHash<StockTool, Opener> &openers();
    static CellPicker &picker();
};
