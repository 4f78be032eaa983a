#include "stock/prices/PriceRowComputation.h"

#include "stock/prices/PriceRounding.h"

namespace {

const QString QtyIsZeroText = QStringLiteral("Qty Is Zero !\r\nZero Quantity is not acceptable.");
const QString QtyMoreThanOfQtyText =
    QStringLiteral("Qty More Than Of Qty !\r\nQuantity must be less than Of Ouantity.");
// The mark-down formula divides by 100 less the mark-down.
const QString InvalidMarkdownText =
    QStringLiteral("Invalid Mark Down !\r\nMark down must be less than 100%.");

// The rounding rules at the decimals of the pictures a price row uses. Tax amounts, prices
// before tax and percentages are computed at the rate picture's decimals.
class Rounder {
public:
    explicit Rounder(const PricingSettings &settings) : settings_(settings) {}

    double generalToAmount(double value) const {
        return roundByRule(value, settings_.pictures.amount.decimals, RoundingRule::General,
                           settings_);
    }
    double generalToRate(double value) const {
        return roundByRule(value, settings_.pictures.rate.decimals, RoundingRule::General,
                           settings_);
    }
    double generalToCost(double value) const {
        return roundByRule(value, settings_.pictures.cost.decimals, RoundingRule::General,
                           settings_);
    }
    double priceToAmount(double value) const {
        return roundByRule(value, settings_.pictures.amount.decimals, RoundingRule::Price,
                           settings_);
    }

private:
    const PricingSettings &settings_;
};

double rowCost(const PriceRow &row, const PricingContext &context) {
    return totalCost(context.unitCost, row.qty, context.settings);
}

// Main rows measure profit and mark-down against the price before tax, child rows against the
// selling price.
double marginBase(const PriceRow &row, PriceRowKind kind) {
    return kind == PriceRowKind::Main ? row.subtotal : row.price;
}

double markupOf(double profit, double cost, const Rounder &round) {
    return round.generalToRate(profit / cost * 100.0);
}

// A base of 0 has no mark-down; dividing by it would store an infinity.
double markdownOf(double profit, double base, const Rounder &round) {
    if (base == 0.0)
        return 0.0;
    return round.generalToRate(profit / base * 100.0);
}

double percentOf(double amount, double price, const Rounder &round) {
    if (price == 0.0)
        return 0.0;
    return round.generalToRate(amount / price * 100.0);
}

void setMarginsFromProfit(PriceRow &row, double cost, PriceRowKind kind, const Rounder &round) {
    if (cost == 0.0) {
        row.markup = 0.0;
        row.markdown = 0.0;
        return;
    }
    row.markup = markupOf(row.profit, cost, round);
    row.markdown = row.price == 0.0 ? 0.0 : markdownOf(row.profit, marginBase(row, kind), round);
}

void setProfitAndMargins(PriceRow &row, double cost, PriceRowKind kind, const Rounder &round) {
    row.profit = round.generalToCost(marginBase(row, kind) - cost);
    setMarginsFromProfit(row, cost, kind, round);
}

// Tax amount and price before tax of a selling price.
void splitTaxFromPrice(PriceRow &row, double price, const Rounder &round) {
    if (row.taxRate <= 0.0) {
        row.taxAmt = 0.0;
        row.subtotal = price;
        return;
    }
    if (row.taxInclusive) {
        const double beforeTax = price / ((row.taxRate + 100.0) / 100.0);
        row.taxAmt = round.generalToRate(beforeTax * row.taxRate / 100.0);
        row.subtotal = round.generalToRate(price - row.taxAmt);
    } else {
        row.taxAmt = round.generalToRate(price * row.taxRate / 100.0);
        row.subtotal = round.generalToRate(price);
    }
}

// Tax amount and selling price of a price before tax.
void splitTaxFromSubtotal(PriceRow &row, double subtotal, const Rounder &round) {
    row.subtotal = subtotal;
    if (row.taxRate <= 0.0) {
        row.taxAmt = 0.0;
        row.price = subtotal;
        return;
    }
    row.taxAmt = round.generalToRate(subtotal * row.taxRate / 100.0);
    row.price = round.generalToRate(row.taxInclusive ? subtotal + row.taxAmt : subtotal);
}

// A price worked out from a typed margin: on main rows the price before tax, split into tax
// and selling price; on child rows the selling price itself.
void setMarginBase(PriceRow &row, double value, PriceRowKind kind, const Rounder &round) {
    if (kind == PriceRowKind::Main)
        splitTaxFromSubtotal(row, value, round);
    else
        row.price = value;
}

// The first offer after a typed selling price, as the terminals read it: on main rows the
// discount is taken off the price before tax and its percentage kept at the cost picture's
// decimals; on child rows the amount is taken off the selling price and the percentage measured
// against the price before tax.
void refreshOfferFromTypedPrice(PriceRow &row, PriceRowKind kind, const Rounder &round) {
    PriceOffer &offer = row.offer;
    offer.discAmt = round.generalToAmount(marginBase(row, kind) - offer.discPrice);
    if (row.price == 0.0 || row.subtotal == 0.0) {
        offer.discPerc = 0.0;
        return;
    }
    const double percent = offer.discAmt / row.subtotal * 100.0;
    offer.discPerc =
        kind == PriceRowKind::Main ? round.generalToCost(percent) : round.generalToRate(percent);
}

std::optional<PricingRefusal> checkQuantityBreak(double typed, const PriceRow &row) {
    if (typed == 0.0)
        return PricingRefusal{QtyIsZeroText};
    if (row.qty > row.ofQty)
        return PricingRefusal{QtyMoreThanOfQtyText};
    return std::nullopt;
}

} // namespace

double totalCost(double unitCost, double qty, const PricingSettings &settings) {
    return roundByRule(unitCost * qty, settings.pictures.cost.decimals, RoundingRule::Fixed,
                       settings);
}

double priceAfterTax(const PriceRow &row, const PricingSettings &settings) {
    return roundByRule(row.subtotal + row.taxAmt, settings.pictures.cost.decimals,
                       RoundingRule::Fixed, settings);
}

void recomputeFromSalesTax(PriceRow &row, double rate, const PricingContext &context) {
    row.taxRate = rate;
    recomputeFromPrice(row, context);
}

void recomputeFromPrice(PriceRow &row, const PricingContext &context) {
    const Rounder round(context.settings);
    splitTaxFromPrice(row, row.price, round);
    setProfitAndMargins(row, rowCost(row, context), context.kind, round);
    refreshOfferFromTypedPrice(row, context.kind, round);
}

void recomputeFromProfit(PriceRow &row, const PricingContext &context) {
    const Rounder round(context.settings);
    const double cost = rowCost(row, context);
    setMarginBase(row, round.priceToAmount(row.profit + cost), context.kind, round);
    setMarginsFromProfit(row, cost, context.kind, round);
    recomputeFromOfferPrice(row.offer, row.price, context.settings);
}

std::optional<PricingRefusal> recomputeFromMarkup(PriceRow &row, const PricingContext &context) {
    const Rounder round(context.settings);
    const double cost = rowCost(row, context);
    if (cost <= 0.0)
        return PricingRefusal{};
    setMarginBase(row, round.priceToAmount((row.markup + 100.0) * cost / 100.0), context.kind,
                  round);
    const double base = marginBase(row, context.kind);
    row.profit = round.generalToCost(base - cost);
    row.markdown = row.price == 0.0 ? 0.0 : markdownOf(row.profit, base, round);
    recomputeFromOfferPrice(row.offer, row.price, context.settings);
    return std::nullopt;
}

std::optional<PricingRefusal> recomputeFromMarkdown(PriceRow &row, const PricingContext &context) {
    const Rounder round(context.settings);
    const double cost = rowCost(row, context);
    if (cost <= 0.0)
        return PricingRefusal{};
    if (row.markdown >= 100.0)
        return PricingRefusal{InvalidMarkdownText};
    setMarginBase(row, round.priceToAmount(cost + cost * row.markdown / (100.0 - row.markdown)),
                  context.kind, round);
    row.profit = round.generalToCost(marginBase(row, context.kind) - cost);
    row.markup = markupOf(row.profit, cost, round);
    recomputeFromOfferPrice(row.offer, row.price, context.settings);
    return std::nullopt;
}

std::optional<PricingRefusal> recomputeFromQuantity(PriceRow &row, const PricingContext &context) {
    if (auto refusal = checkQuantityBreak(row.qty, row))
        return refusal;
    setProfitAndMargins(row, rowCost(row, context), context.kind, Rounder(context.settings));
    return std::nullopt;
}

std::optional<PricingRefusal> checkOfQuantity(const PriceRow &row) {
    return checkQuantityBreak(row.ofQty, row);
}

void recomputeFromTaxInclusive(PriceRow &row, const PricingContext &context) {
    if (row.taxRate <= 0.0)
        return; // without tax the flag changes nothing
    const Rounder round(context.settings);
    splitTaxFromPrice(row, round.generalToRate(row.price), round);
    // The price before tax has moved, so profit and margins must follow it.
    setProfitAndMargins(row, rowCost(row, context), context.kind, round);
}

void recomputeFromUnitCost(PriceRow &row, const PricingContext &context) {
    const Rounder round(context.settings);
    const double cost = rowCost(row, context);
    // Rows saved before the tax split existed carry no price before tax.
    if (context.kind == PriceRowKind::Main && row.subtotal == 0.0)
        row.subtotal = row.price;
    const double base = marginBase(row, context.kind);
    row.profit = round.generalToCost(base - cost);
    if (cost == 0.0) {
        row.markup = 0.0;
        row.markdown = 0.0;
        return;
    }
    row.markup = markupOf(row.profit, cost, round);
    row.markdown = cost > row.price ? 0.0 : markdownOf(row.profit, base, round);
}

void recomputeFromDiscountAmount(PriceOffer &offer, double price, const PricingSettings &settings) {
    const Rounder round(settings);
    offer.discPrice = round.priceToAmount(price - offer.discAmt);
    offer.discPerc = percentOf(offer.discAmt, price, round);
}

void recomputeFromDiscountPercent(PriceOffer &offer, double price,
                                  const PricingSettings &settings) {
    const Rounder round(settings);
    offer.discPrice = round.priceToAmount(price - offer.discPerc * price / 100.0);
    offer.discAmt = round.generalToAmount(price - offer.discPrice);
}

void recomputeFromOfferPrice(PriceOffer &offer, double price, const PricingSettings &settings) {
    const Rounder round(settings);
    offer.discAmt = round.generalToAmount(price - offer.discPrice);
    offer.discPerc = percentOf(offer.discAmt, price, round);
}
