#pragma once

// Registers the stock window's tools that this module builds: the attribute-and-size matrix,
// the update of its children, the stock taxable list, the price-range copy, the periodical
// offers and the more-setting dialog.
class VariantStockTools {
public:
    static void registerAll();
};
