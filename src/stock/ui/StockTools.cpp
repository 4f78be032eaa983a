#include "stock/ui/StockTools.h"

void StockTools::add(StockTool tool, Opener opener) {
    openers().insert(tool, std::move(opener));
}

StockTools::Opener StockTools::find(StockTool tool) {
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
    static CellPicker registered;
    return registered;
}
