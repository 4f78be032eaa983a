#pragma once

// Registers the stock window's print (the "Filter" dialog of the stock listings).
namespace StockListingTools {
void registerAll();
}
