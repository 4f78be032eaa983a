/*
 * Holds the stock window's tool openers and the matrix cell picker in function-local statics that
 * modules fill at start-up. It also maps each tool to the rights it needs.
 */
#include "stock/ui/StockTools.h"

#include "stock/StockUser.h"

void StockTools::add(StockTool tool, Opener opener) {
    // Adding the same tool twice replaces the earlier opener.
    openers().insert(tool, std::move(opener));
}

QStringList StockTools::rightsOf(StockTool tool) {
    using namespace StockRight;
    switch (tool) {
    case StockTool::ExcelImport:
    case StockTool::TextFileImport:
        return kImport;
    case StockTool::UpdateAttributeSize:
        return {kChangeMasters};
    case StockTool::OpeningBalance:
        return {kChangeMasters, kOpeningBalance};
    case StockTool::CopyPriceRange:
        return {kPricePage, kChangePrices};
    case StockTool::PurchaseWithPurchase:
        return {kPurchaseWithPurchase};
    default:
        return {};
    }
}

StockTools::Opener StockTools::find(StockTool tool) {
    // A tool that was never registered gives a default-constructed, empty Opener.
    return openers().value(tool);
}

QHash<StockTool, StockTools::Opener> &StockTools::openers() {
    static QHash<StockTool, Opener> registered;
    return registered;
}

void StockTools::setCellPicker(CellPicker cellPicker) {
    picker() = std::move(cellPicker);
}

StockTools::CellPicker StockTools::cellPicker() {
    return picker();
}

StockTools::CellPicker &StockTools::picker() {
    // Function-local statics are built on first use, so registering from another module's start-up
    // does not depend on static initialisation order.
    static CellPicker registered;
    return registered;
}
