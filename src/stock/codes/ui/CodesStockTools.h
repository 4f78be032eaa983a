#pragma once

// Registers the stock window's tools over the current item's codes: additional barcodes, shelves,
// the opening balance and the cost and price history.
namespace CodesStockTools {
void registerAll();
}
