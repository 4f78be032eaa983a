/*
 * Maps each classification to its MAS_STOCK column and message caption, and a user's link kind to
 * the classification it restricts.
 */
#include "stock/items/StockLinkage.h"

#include "columns/MAS_STOCK.h"

QString linkageField(Linkage linkage) {
    switch (linkage) {
    case Linkage::Brand:
        return MAS_STOCK::M_BRAND;
    case Linkage::Category:
        return MAS_STOCK::M_CATEGORY;
    case Linkage::Group:
        return MAS_STOCK::M_GROUP;
    case Linkage::Department:
        return MAS_STOCK::M_DEPARTMENT;
    }
    // Reached only by a value outside the four enumerators, which gives an empty string.
    return {};
}

QString linkageCaption(Linkage linkage) {
    switch (linkage) {
    case Linkage::Brand:
        return QStringLiteral("Brand");
    case Linkage::Category:
        return QStringLiteral("Category");
    case Linkage::Group:
        return QStringLiteral("Group");
    case Linkage::Department:
        return QStringLiteral("Department");
    }
    return {};
}

// Kinds 1 to 4 map to kLinkages[kind - 1], so 3 gives Group. Zero, negatives and anything above 4
// give nothing.
std::optional<Linkage> linkageOfUserLink(int linkKind) {
    if (linkKind < 1 || linkKind > int(kLinkages.size()))
        return std::nullopt;
    return kLinkages[size_t(linkKind - 1)];
}
