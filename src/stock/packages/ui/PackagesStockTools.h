#pragma once

// Registers the stock window's package tools: the package window, the packaging utilities and
// purchase with purchase.
namespace PackagesStockTools {
void registerAll();
}
