#pragma once

#include <QString>

#include <array>
#include <optional>

// One box of the stock window's filter bar: ticked or not, and the code (or type text) beside it.
struct FilterBox {
    bool ticked = false;
    QString value;
};

// The filter bar of the stock window: brand, category, group, department and type.
struct StockFilterBar {
    std::array<FilterBox, 4> linkage; // in the order of kLinkages
    FilterBox type;                   // "NM - Normal Item" ...
};

// A child's cell in an attribute-and-size matrix.
struct MatrixCell {
    int row = 0;
    int column = 0;
};

// What the stock rules need from the window that drives them. The stock window implements it;
// windows without these controls (the command line, bulk tools) use HeadlessStockWindow.
class StockWindowState {
public:
    virtual ~StockWindowState() = default;

    // The caption of the stock window that is active: "Stock" for the stock window itself, or
    // the caption of the attribute-and-size or package window working on the module.
    virtual QString activeWindow() const = 0;
    // The four POS tax boxes "TAX 1" .. "TAX 4".
    virtual std::array<bool, 4> posTaxBoxes() const = 0;
    // The sales and purchase tax codes chosen on the tax page.
    virtual QString salesTaxChoice() const = 0;
    virtual QString purchaseTaxChoice() const = 0;
    // The commission kind list: 0 "Percent", 1 "Amount", -1 when nothing is chosen.
    virtual int commissionKind() const = 0;
    virtual StockFilterBar filterBar() const = 0;
    // Whether the "S/N Tracking" box is shown.
    virtual bool serialNumberBoxShown() const = 0;
    virtual bool attributeSizeWindowOpen() const = 0;
    // The attribute-and-size picker of the package window, over the layout of a CS item: the
    // picked child's cell, or nothing when the user picked none.
    virtual std::optional<MatrixCell> pickAttributeSizeCell(const QString &pluCode) = 0;

    static const QString kStockWindow; // "Stock"
};
