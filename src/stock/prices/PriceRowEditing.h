#pragma once

#include "stock/prices/FourDecimals.h"
#include "stock/prices/PriceRow.h"

#include <functional>
#include <optional>

class Messages;
class PriceRowRules;
class Table;

// Runs the price computations as the user types: every price-row field that others follow,
// the calculated "Total Cost" and "Price After Tax", and the recomputation of every row when
// the item is saved with another unit cost.
class PriceRowEditing {
public:
    static const QString kTotalCost;     // calculated field "TOTAL_COST"
    static const QString kPriceAfterTax; // calculated field "PRICE_AFTER_TAX"

    // The rate of a sales tax code; nothing when it could not be read.
    using SalesTaxRate = std::function<std::optional<double>(const QString &code)>;

    PriceRowEditing(Table &prices, Table &items, PriceRowRules &rules, PriceRowKind kind,
                    const PricingSettings &settings, Messages &messages,
                    const SalesTaxRate &salesTaxRate);

private:
    PricingContext context() const;
    void recompute(void (*computation)(PriceRow &, const PricingContext &));
    void recomputeOrRefuse(std::optional<PricingRefusal> (*computation)(PriceRow &,
                                                                        const PricingContext &));
    void recomputeOffer(PriceOffer PriceRow::*offer,
                        void (*computation)(PriceOffer &, double, const PricingSettings &));
    void refuse(const PricingRefusal &refusal);
    bool followUnitCost();

    Table &m_prices;
    Table &m_items;
    PriceRowRules &m_rules;
    PriceRowKind m_kind;
    const PricingSettings &m_settings;
    Messages &m_messages;
    SalesTaxRate m_salesTaxRate;
    FourDecimals m_costAtEdit; // the item's unit cost when its edit began
};
