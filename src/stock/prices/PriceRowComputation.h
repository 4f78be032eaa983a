#pragma once

#include "stock/prices/PriceRow.h"

#include <optional>

// The calculated "Total Cost" of a price row (the item's unit cost) or of a package component
// (the component item's unit cost): unit cost x quantity at the cost picture's decimals.
double totalCost(double unitCost, double qty, const PricingSettings &settings);

// The calculated "Price After Tax": price before tax plus tax amount.
double priceAfterTax(const PriceRow &row, const PricingSettings &settings);

// The field-change computations of a price row, each run after the user has typed the field it
// is named after. They write the fields that follow from it; a refusal writes nothing.

// M_PRICE: the tax split, profit, margins and first offer follow; the offer is measured against
// the price before tax.
void recomputeFromPrice(PriceRow &row, const PricingContext &context);
// M_SALES_TAX picked: the row takes the chosen sales tax's rate (0 when there is no such tax);
// the tax split, profit, margins and first offer follow from the price as it stands.
void recomputeFromSalesTax(PriceRow &row, double rate, const PricingContext &context);
// M_PROFIT: the price (through the tax split on main rows), margins and first offer follow.
void recomputeFromProfit(PriceRow &row, const PricingContext &context);
// M_MARKUP: price, profit, mark-down and first offer follow. Refused silently while the total
// cost is not above 0.
std::optional<PricingRefusal> recomputeFromMarkup(PriceRow &row, const PricingContext &context);
// M_MARKDOWN: price, profit, mark-up and first offer follow. Refused silently while the total
// cost is not above 0, and with a message for a mark-down of 100 % or more.
std::optional<PricingRefusal> recomputeFromMarkdown(PriceRow &row, const PricingContext &context);
// M_QTY: refused when 0 or above M_OFQTY; otherwise profit and margins follow the new cost.
std::optional<PricingRefusal> recomputeFromQuantity(PriceRow &row, const PricingContext &context);
// M_OFQTY: refused when 0 or below M_QTY; nothing else follows from it.
std::optional<PricingRefusal> checkOfQuantity(const PriceRow &row);
// M_TAX_INCLUSIVE: the selling price stays; tax, price before tax, profit and margins follow.
void recomputeFromTaxInclusive(PriceRow &row, const PricingContext &context);
// The item's M_UNITCOST, run over every price row of the item with the new cost in the
// context: profit and margins follow; prices, taxes and offers stay.
void recomputeFromUnitCost(PriceRow &row, const PricingContext &context);

// The offer computations, the same for both offers of a row (pass row.offer or row.offer2 with
// row.price).

// M_DISCAMT / M_DISCAMT2: offer price and discount % follow.
void recomputeFromDiscountAmount(PriceOffer &offer, double price, const PricingSettings &settings);
// M_DISCPERC / M_DISCPERC2: offer price and discount amount follow.
void recomputeFromDiscountPercent(PriceOffer &offer, double price, const PricingSettings &settings);
// M_DISCPRICE / M_DISCPRICE2: discount amount and discount % follow. A new margin refreshes the
// first offer the same way.
void recomputeFromOfferPrice(PriceOffer &offer, double price, const PricingSettings &settings);
