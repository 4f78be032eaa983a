/*
 * Ties the price computations to a prices table and its item table. The constructor registers the
 * two calculated fields and one handler per typed column. Each handler reads the current row into
 * a PriceRow, lets a computation change a copy, and writes back only the columns that differ, with
 * field events suspended on them. A refusal shows its message, if any, and cancels the row. On the
 * item table it keeps the unit cost from when the edit began, and on post recomputes every price
 * row if that cost has changed.
 */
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
                                 Messages &messages, const SalesTaxRate &salesTaxRate)
    : m_prices(prices), m_items(items), m_rules(rules), m_kind(kind), m_settings(settings),
      m_messages(messages), m_salesTaxRate(salesTaxRate) {
    // Reads the item table's current unit cost, not one stored in the row: a unit cost of 2.5 with
    // M_QTY 4 gives 10, rounded at the cost picture's decimals.
    prices.addCalculatedField(kTotalCost, [this](const RecordValues &row) {
        return totalCost(m_items.number(MAS_STOCK::M_UNITCOST), row.number(MAS_STOCK_PRICE::M_QTY),
                         m_settings);
    });
    // Subtotal plus tax amount: 10 and 0.6 give 10.6.
    prices.addCalculatedField(kPriceAfterTax, [this](const RecordValues &row) {
        return priceAfterTax(PriceRowFields::read(row), m_settings);
    });

    // Drops the table and field arguments of onFieldChanged, so each handler below is a plain
    // callable.
    const auto on = [&prices](const QString &field, auto handler) {
        prices.onFieldChanged(field, [handler](Table &, const QString &) { handler(); });
    };
    on(MAS_STOCK_PRICE::M_PRICE, [this] { recompute(recomputeFromPrice); });
    on(MAS_STOCK_PRICE::M_PROFIT, [this] { recompute(recomputeFromProfit); });
    // A rate that cannot be read leaves the row as it was.
    on(MAS_STOCK_PRICE::M_SALES_TAX, [this] {
        const std::optional<double> rate =
            m_salesTaxRate(m_prices.text(MAS_STOCK_PRICE::M_SALES_TAX));
        if (!rate)
            return;
        // Same read, copy and write as recompute, spelled out here because the computation also
        // takes the looked-up rate.
        const PriceRow before = PriceRowFields::read(m_prices);
        PriceRow after = before;
        recomputeFromSalesTax(after, *rate, context());
        PriceRowFields::write(m_prices, before, after);
    });
    on(MAS_STOCK_PRICE::M_TAX_INCLUSIVE, [this] { recompute(recomputeFromTaxInclusive); });
    on(MAS_STOCK_PRICE::M_MARKUP, [this] { recomputeOrRefuse(recomputeFromMarkup); });
    on(MAS_STOCK_PRICE::M_MARKDOWN, [this] { recomputeOrRefuse(recomputeFromMarkdown); });
    on(MAS_STOCK_PRICE::M_QTY, [this] { recomputeOrRefuse(recomputeFromQuantity); });
    // Only a check: an accepted of-quantity changes no other field.
    on(MAS_STOCK_PRICE::M_OFQTY, [this] {
        if (const auto refusal = checkOfQuantity(PriceRowFields::read(m_prices)))
            refuse(*refusal);
    });
    // The first three offer columns update offer, the last three offer2. Both are measured against
    // the row's current selling price.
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

    // The rows follow a new unit cost in the item's own post, so they are saved with the item
    // or not at all.
    items.onAfterEdit([this](Table &item) {
        // onAfterPost compares the posted cost against this value.
        m_costAtEdit = FourDecimals::of(item.number(MAS_STOCK::M_UNITCOST));
    });
    // An unchanged cost lets the post through. Otherwise the post's result is followUnitCost's,
    // which is false when a row failed to save.
    items.onAfterPost([this](Table &item) {
        return FourDecimals::of(item.number(MAS_STOCK::M_UNITCOST)) == m_costAtEdit ||
               followUnitCost();
    });
}

// The unit cost is read at call time, so during followUnitCost it is the item's new cost.
PricingContext PriceRowEditing::context() const {
    return {m_settings, m_items.number(MAS_STOCK::M_UNITCOST), m_kind};
}

// before stays untouched so that write can compare it field by field and set only the values the
// computation changed.
void PriceRowEditing::recompute(void (*computation)(PriceRow &, const PricingContext &)) {
    const PriceRow before = PriceRowFields::read(m_prices);
    PriceRow after = before;
    computation(after, context());
    PriceRowFields::write(m_prices, before, after);
}

// A refusal writes nothing; refuse then cancels the row's pending changes, including the value
// just typed.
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

// The member pointer picks which offer to change. The computations leave after.price as it was.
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
    // An empty message, as with a mark-up or mark-down typed while the total cost is not above 0,
    // refuses silently.
    if (!refusal.message.isEmpty())
        m_messages.error(refusal.message, Messages::Button::Cancel);
    m_prices.cancel();
}

// Profit and margins of every row follow the item's new unit cost; prices, taxes and offers
// stay. Users who may not change prices get their rows recomputed all the same. False when a row
// could not be saved.
bool PriceRowEditing::followUnitCost() {
    // A closed or empty prices table counts as saved, so the item's post goes on.
    if (!m_prices.isOpen() || m_prices.isEmpty())
        return true;
    // Read-only is lifted so that edit and post can run, then restored whatever the outcome.
    const bool readOnly = m_prices.isReadOnly();
    m_prices.setReadOnly(false);
    bool saved = true;
    {
        // Held while the rows are edited and released at the end of the block, before read-only is
        // restored.
        PriceRowRules::Quiet quiet(m_rules);
        bool more = m_prices.first();
        // Stops at the first row that fails to edit or post; the rows after it are not recomputed.
        while (more && saved) {
            saved = m_prices.edit();
            if (saved) {
                recompute(recomputeFromUnitCost);
                saved = m_prices.post();
            }
            more = saved && m_prices.next();
        }
        // Drops the half-done edit of the row that failed.
        if (!saved)
            m_prices.cancel();
        m_prices.first();
    }
    m_prices.setReadOnly(readOnly);
    return saved;
}
