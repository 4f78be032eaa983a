#pragma once

#include "core/NumberPicture.h"
#include "core/Rounding.h"

#include <QString>

struct RunningConfig;

// One offer of a price row: the discount as a percentage and as an amount off the selling
// price, and the offer price that results.
struct PriceOffer {
    double discPerc = 0.0;  // M_DISCPERC, or M_DISCPERC2 for the second offer
    double discAmt = 0.0;   // M_DISCAMT, or M_DISCAMT2
    double discPrice = 0.0; // M_DISCPRICE, or M_DISCPRICE2

    friend bool operator==(const PriceOffer &, const PriceOffer &) = default;
};

// The MAS_STOCK_PRICE fields the price computations read and write. An empty column is read
// as 0 (and an M_TAX_INCLUSIVE other than "T" as false).
struct PriceRow {
    double qty = 0.0;          // M_QTY: the number of units the price is for
    double ofQty = 0.0;        // M_OFQTY: the quantity break, never below M_QTY
    double price = 0.0;        // M_PRICE: the selling price as entered
    double taxRate = 0.0;      // M_TAX_RATE, in per cent
    bool taxInclusive = false; // M_TAX_INCLUSIVE "T": the selling price includes the tax
    double taxAmt = 0.0;       // M_TAX_AMT
    double subtotal = 0.0;     // M_SUBTOTAL: the price before tax
    double profit = 0.0;       // M_PROFIT: price before tax less total cost
    double markup = 0.0;       // M_MARKUP: profit as per cent of total cost
    double markdown = 0.0;     // M_MARKDOWN: profit as per cent of the price before tax
    PriceOffer offer;          // M_DISCPERC, M_DISCAMT, M_DISCPRICE
    PriceOffer offer2;         // M_DISCPERC2, M_DISCAMT2, M_DISCPRICE2

    friend bool operator==(const PriceRow &, const PriceRow &) = default;
};

// The number pictures and rounding switches of the running configuration that the price
// computations round by.
struct PricingSettings {
    NumberPictures pictures;
    bool generalRoundingCalculation = false;
    int generalRoundingMethod = RoundNearest;
    bool priceRoundingCalculation = false;
    int priceRoundingMethod = RoundNearest;

    static PricingSettings fromConfig(const RunningConfig &config);
};

// Main rows are the price rows of the item being edited. Child rows are those of
// attribute-and-size children and of the bulk-update view: a typed margin sets their selling
// price directly, without a tax split, and their margins are measured against the selling
// price instead of the price before tax.
enum class PriceRowKind { Main, Child };

// What a price-row computation needs besides the row itself.
struct PricingContext {
    PricingSettings settings;
    double unitCost = 0.0; // M_UNITCOST of the item the row belongs to
    PriceRowKind kind = PriceRowKind::Main;
};

// A typed value the computation does not accept. The row is left untouched; the caller shows
// the message, when there is one, as an error with a Cancel button and cancels the row's
// pending changes.
struct PricingRefusal {
    QString message;
};
