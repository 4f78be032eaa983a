#include "stock/prices/PriceRowEditing.h"

#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_PRICE.h"
#include "core/Messages.h"
#include "data/table/Table.h"
#include "stock/prices/PriceRowComputation.h"
#include "stock/prices/PriceRowFields.h"
#include "stock/prices/PriceRowRules.h"

const QString PriceRowEditing::kTotalCost = QStringLiteral("TOTAL_COST");
const QString PriceRowEditing::kPriceAfterTax = QStringLiteral("PRICE_AFTER_TAX");

PriceRowEditing::PriceRowEditing(Table &prices, Table &items, PriceRowRules &rules,
                                 PriceRowKind kind, const PricingSettings &settings,
                                 Messages &messages)
    : m_prices(prices), m_items(items), m_rules(rules), m_kind(kind), m_settings(settings),
      m_messages(messages) {
    prices.addCalculatedField(kTotalCost, [this](const Table &row) {
        return totalCost(m_items.number(MAS_STOCK::M_UNITCOST), row.number(MAS_STOCK_PRICE::M_QTY),
                         m_settings);
    });
    prices.addCalculatedField(kPriceAfterTax, [this](const Table &row) {
        return priceAfterTax(PriceRowFields::read(row), m_settings);
    });

    const auto on = [&prices](const QString &field, auto handler) {
        prices.onFieldChanged(field, [handler](Table &, const QString &) { handler(); });
    };
    on(MAS_STOCK_PRICE::M_PRICE, [this] { recompute(recomputeFromPrice); });
    on(MAS_STOCK_PRICE::M_PROFIT, [this] { recompute(recomputeFromProfit); });
    on(MAS_STOCK_PRICE::M_TAX_INCLUSIVE, [this] { recompute(recomputeFromTaxInclusive); });
    on(MAS_STOCK_PRICE::M_MARKUP, [this] { recomputeOrRefuse(recomputeFromMarkup); });
    on(MAS_STOCK_PRICE::M_MARKDOWN, [this] { recomputeOrRefuse(recomputeFromMarkdown); });
    on(MAS_STOCK_PRICE::M_QTY, [this] { recomputeOrRefuse(recomputeFromQuantity); });
    on(MAS_STOCK_PRICE::M_OFQTY, [this] {
        if (const auto refusal = checkOfQuantity(PriceRowFields::read(m_prices)))
            refuse(*refusal);
    });
    on(MAS_STOCK_PRICE::M_DISCAMT,
       [this] { recomputeOffer(&PriceRow::offer, recomputeFromDiscountAmount); });
    on(MAS_STOCK_PRICE::M_DISCPERC,
       [this] { recomputeOffer(&PriceRow::offer, recomputeFromDiscountPercent); });
    on(MAS_STOCK_PRICE::M_DISCPRICE,
       [this] { recomputeOffer(&PriceRow::offer, recomputeFromOfferPrice); });
    on(MAS_STOCK_PRICE::M_DISCAMT2,
       [this] { recomputeOffer(&PriceRow::offer2, recomputeFromDiscountAmount); });
    on(MAS_STOCK_PRICE::M_DISCPERC2,
       [this] { recomputeOffer(&PriceRow::offer2, recomputeFromDiscountPercent); });
    on(MAS_STOCK_PRICE::M_DISCPRICE2,
       [this] { recomputeOffer(&PriceRow::offer2, recomputeFromOfferPrice); });

    items.onFieldChanged(MAS_STOCK::M_UNITCOST,
                         [this](Table &, const QString &) { followUnitCost(); });
}

PricingContext PriceRowEditing::context() const {
    return {m_settings, m_items.number(MAS_STOCK::M_UNITCOST), m_kind};
}

void PriceRowEditing::recompute(void (*computation)(PriceRow &, const PricingContext &)) {
    const PriceRow before = PriceRowFields::read(m_prices);
    PriceRow after = before;
    computation(after, context());
    PriceRowFields::write(m_prices, before, after);
}

void PriceRowEditing::recomputeOrRefuse(
    std::optional<PricingRefusal> (*computation)(PriceRow &, const PricingContext &)) {
    const PriceRow before = PriceRowFields::read(m_prices);
    PriceRow after = before;
    if (const auto refusal = computation(after, context())) {
        refuse(*refusal);
        return;
    }
    PriceRowFields::write(m_prices, before, after);
}

void PriceRowEditing::recomputeOffer(PriceOffer PriceRow::*offer,
                                     void (*computation)(PriceOffer &, double,
                                                         const PricingSettings &)) {
    const PriceRow before = PriceRowFields::read(m_prices);
    PriceRow after = before;
    computation(after.*offer, after.price, m_settings);
    PriceRowFields::write(m_prices, before, after);
}

// A refused value takes the row's unsaved changes with it.
void PriceRowEditing::refuse(const PricingRefusal &refusal) {
    if (!refusal.message.isEmpty())
        m_messages.error(refusal.message, Messages::Button::Cancel);
    m_prices.cancel();
}

// Profit and margins of every row follow the item's new unit cost; prices, taxes and offers
// stay. Users who may not change prices get their rows recomputed all the same.
void PriceRowEditing::followUnitCost() {
    if (!m_prices.isOpen() || m_prices.isEmpty())
        return;
    const bool readOnly = m_prices.isReadOnly();
    m_prices.setReadOnly(false);
    {
        PriceRowRules::Quiet quiet(m_rules);
        bool more = m_prices.first();
        while (more) {
            if (!m_prices.edit())
                break;
            recompute(recomputeFromUnitCost);
            if (!m_prices.post())
                break;
            more = m_prices.next();
        }
        m_prices.first();
    }
    m_prices.setReadOnly(readOnly);
}
