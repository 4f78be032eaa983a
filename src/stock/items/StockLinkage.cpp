#include "stock/items/StockLinkage.h"

QString linkageField(Linkage linkage) {
    switch (linkage) {
    case Linkage::Brand:
        return QStringLiteral("M_BRAND");
    case Linkage::Category:
        return QStringLiteral("M_CATEGORY");
    case Linkage::Group:
        return QStringLiteral("M_GROUP");
    case Linkage::Department:
        return QStringLiteral("M_DEPARTMENT");
    }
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

std::optional<Linkage> linkageOfUserLink(int linkKind) {
    if (linkKind < 1 || linkKind > int(kLinkages.size()))
        return std::nullopt;
    return kLinkages[size_t(linkKind - 1)];
}
