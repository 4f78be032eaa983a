/*
 * Reads a promotion's header row into a plain value and answers the quantity-pricing rule on it.
 * `of` copies the key, name, level and status columns, then pairs each of the twelve period
 * columns with the header's value for it. The pairs keep the fixed order that `periodColumns`
 * gives, so callers can copy the periods onto other tables by column name.
 */
#include "promotion/PromotionHeader.h"

#include "columns/MAS_PROMOTION.h"
#include "data/table/Table.h"
#include "promotion/PromotionTypes.h"

using namespace MAS_PROMOTION;

const QStringList &PromotionHeader::periodColumns() {
    static const QStringList columns{M_DATEACTIVE, M_DATEFROM,    M_DATETO,      M_TIMEACTIVE,
                                     M_TIMEFROM,   M_TIMETO,      M_DATEACTIVE2, M_DATEFROM2,
                                     M_DATETO2,    M_TIMEACTIVE2, M_TIMEFROM2,   M_TIMETO2};
    return columns;
}

PromotionHeader PromotionHeader::of(const Table &header) {
    PromotionHeader promotion{header.text(M_PROMTYPE),
                              header.text(M_CODE),
                              header.text(M_LEVEL),
                              header.text(M_DESC),
                              header.text(M_ODESC),
                              header.text(M_STATUS),
                              {}};
    // The pairs follow `periodColumns` order, and lines later receive the periods in this same
    // order.
    for (const QString &column : periodColumns())
        promotion.periods.append({column, header.value(column)});
    return promotion;
}

bool PromotionHeader::isQuantityPricingRequired() const {
    return type == PromotionType::kQuantityPricing && status == PromotionStatus::kRequired;
}

QString PromotionHeader::mixMatchOr(const QString &code) const {
    return isQuantityPricingRequired() ? PromotionStatus::kRequired : code;
}
