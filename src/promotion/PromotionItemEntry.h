#pragma once

#include "promotion/PromotionStamps.h"

#include <QString>

#include <optional>

class PromotionRules;

// A sellable item as the item dialogs find it (normal items and attribute-and-size children).
struct PromotionItemChoice {
    QString linkId;
    QString pluCode;
    QString linkCode;
    QString description;
    QString shortDescription;
    QString barcode;
    double cost = 0.0;
    QString belowCost;
    // From its quantity-1 price row at the promotion's level; 0 and empty without one.
    double price = 0.0;
    LineOffers offers;
    QString mixMatch;
    // "Plu Code Found in " type "(" code ")" when a line at the level holds the item already.
    QString remark;
    bool duplicate = false; // that line is this promotion's own
};

// The lines and free items the item dialogs make: a line is posted and its item stamped (when
// no other promotion holds it) in one transaction, with a PW promotion's offers in the item's
// price row.
class PromotionItemEntry {
public:
    static const QString kNotFound;  // "Not Found !\r\nPlu Item not exist."
    static const QString kDuplicate; // "Unable To Post : Promotion Item Duplicate Found"

    explicit PromotionItemEntry(PromotionRules &rules) : m_rules(rules) {}

    // The item of a PLU code (its first link id), looked up for the current promotion; told
    // and empty when there is none.
    std::optional<PromotionItemChoice> choose(const QString &pluCode);
    // The same by link id, for a picker that knows it.
    std::optional<PromotionItemChoice> chooseLinkId(const QString &linkId);
    // The description of a line's item (the line keeps the promotion's).
    QString itemDescription(const QString &linkId);

    // The offers a line gets at the price: an offer left empty (all three 0) gives no discount,
    // its offer price is the price; any other offer stays as typed.
    static LineOffers offersAt(double price, const LineOffers &typed);

    // A new line for the item with the quantity and offers typed; false when refused (told).
    bool addLine(const PromotionItemChoice &item, double quantity, const LineOffers &offers);
    // The current line's quantity and offers.
    bool editLine(double quantity, const LineOffers &offers);

    // The current line's free item: added for the item, or the current one given a new
    // quantity when item is empty.
    bool saveFreeItem(const std::optional<PromotionItemChoice> &item, double quantity);

private:
    std::optional<PromotionItemChoice> find(const QString &column, const QString &value);
    void writeLineValues(double quantity, const LineOffers &offers);
    bool postLine(const QString &linkId, bool take, const LineOffers &offers);

    PromotionRules &m_rules;
};
