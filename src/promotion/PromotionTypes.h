#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The promotion types the window knows, by their stored codes.
namespace PromotionType {
inline const QString kWithinPromotion = QStringLiteral("PW");
inline const QString kMultiBuy = QStringLiteral("MB");
inline const QString kBuyXFreeY = QStringLiteral("BX");
inline const QString kQuantityPricing = QStringLiteral("QP");
inline const QString kQuantityDiscount = QStringLiteral("QD");
} // namespace PromotionType

// The quantity-pricing statuses (M_STATUS of a QP header).
namespace PromotionStatus {
inline const QString kContinuous = QStringLiteral("C");
inline const QString kRequired = QStringLiteral("R");
} // namespace PromotionStatus

// What sits beside the line grid for a type.
enum class PromotionPanel { None, MultiBuy, FreeItem, QuantityPrices };

// What a promotion type shows: its line columns besides item, price, barcode and remark, its side
// panel and what the header page and the item dialog offer for it.
struct PromotionTypeLayout {
    QString code;
    QStringList lineColumns;
    PromotionPanel panel = PromotionPanel::None;
    QString panelCaption;     // the side panel's title
    QString valueTitle;       // the quantity panel's value column
    bool hasStatus = false;   // "Status" on the header page
    bool rangeButton = false; // "Insert By PLU Range" on the header page
    bool itemOffers = true;   // the item dialog's six offer fields
    bool itemQuantity = true; // the item dialog's "Quantity"
};

// The layout of a known type; empty for any other code (the window then changes nothing).
std::optional<PromotionTypeLayout> promotionTypeLayout(const QString &type);

// The item dialog's fields for any type, known or not.
bool itemDialogShowsOffers(const QString &type);
bool itemDialogShowsQuantity(const QString &type);

// Every line column a type may show besides item, price, barcode and remark.
QStringList optionalLineColumns();
