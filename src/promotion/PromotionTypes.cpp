/*
 * Maps the five known promotion type codes to what the window shows for each; any other code gets
 * no layout. PW lists the six offer columns with no side panel, MB shows a multi-buy panel, BX
 * shows a quantity column and a free-item panel, and QP and QD share the quantity-prices layout.
 * The item-dialog helpers treat an unknown type as showing every field.
 */
#include "promotion/PromotionTypes.h"

#include "columns/MAS_PROMOTION_GROUP.h"

using namespace MAS_PROMOTION_GROUP;

namespace {

// The first offer's amount, percentage and price, then the second offer's.
QStringList offerColumns() {
    return {M_PROMDISCAMT, M_DISCPCT, M_DISCPRICE, M_PROMDISCAMT2, M_DISCPCT2, M_DISCPRICE2};
}

PromotionTypeLayout layoutOf(const QString &code, const QStringList &lineColumns,
                             PromotionPanel panel, const QString &panelCaption) {
    PromotionTypeLayout layout;
    layout.code = code;
    layout.lineColumns = lineColumns;
    layout.panel = panel;
    layout.panelCaption = panelCaption;
    return layout;
}

PromotionTypeLayout quantityLayout(const QString &code, const QString &caption,
                                   const QString &valueTitle, bool hasStatus) {
    PromotionTypeLayout layout = layoutOf(code, {}, PromotionPanel::QuantityPrices, caption);
    layout.valueTitle = valueTitle;
    layout.hasStatus = hasStatus;
    layout.rangeButton = true;
    layout.itemOffers = false;
    layout.itemQuantity = false;
    return layout;
}

} // namespace

std::optional<PromotionTypeLayout> promotionTypeLayout(const QString &type) {
    if (type == PromotionType::kWithinPromotion) {
        PromotionTypeLayout layout = layoutOf(type, offerColumns(), PromotionPanel::None, {});
        layout.itemQuantity = false;
        return layout;
    }
    if (type == PromotionType::kMultiBuy) {
        PromotionTypeLayout layout =
            layoutOf(type, {}, PromotionPanel::MultiBuy, QStringLiteral("Multi Buy Discount "));
        layout.itemOffers = false;
        layout.itemQuantity = false;
        return layout;
    }
    if (type == PromotionType::kBuyXFreeY) {
        PromotionTypeLayout layout =
            layoutOf(type, {M_QTY}, PromotionPanel::FreeItem, QStringLiteral("Free Item Entry"));
        layout.itemOffers = false;
        return layout;
    }
    if (type == PromotionType::kQuantityPricing)
        return quantityLayout(type, QStringLiteral("Quantity Pricing Entry"),
                              QStringLiteral("Price (1)"), true);
    if (type == PromotionType::kQuantityDiscount)
        return quantityLayout(type, QStringLiteral("Quantity Discount Entry"),
                              QStringLiteral("Discount (1)"), false);
    return std::nullopt;
}

bool itemDialogShowsOffers(const QString &type) {
    // When there is no layout the field is shown, so for "XX" both helpers return true.
    const auto layout = promotionTypeLayout(type);
    return !layout || layout->itemOffers;
}

bool itemDialogShowsQuantity(const QString &type) {
    const auto layout = promotionTypeLayout(type);
    return !layout || layout->itemQuantity;
}

QStringList optionalLineColumns() {
    // M_QTY, then the offer columns: every column any layout lists.
    return QStringList{M_QTY} + offerColumns();
}
