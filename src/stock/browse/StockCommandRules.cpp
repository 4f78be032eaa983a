#include "stock/browse/StockCommandRules.h"

#include "columns/MAS_STOCK.h"
#include "data/table/Table.h"

namespace {

const QString kNotAttributeSize =
    QStringLiteral("Not A Attribute And Size Item !\r\nDefine Attribute and Size item denied.");

bool isAttributeSize(const Table &item) {
    return item.text(MAS_STOCK::M_TYPE) == QLatin1String("CS");
}

} // namespace

bool StockCommandRules::isAttributeSizeParent(const Table &item) {
    return isAttributeSize(item) && item.number(MAS_STOCK::M_CS_ROW) <= 0 &&
           item.number(MAS_STOCK::M_CS_COL) <= 0;
}

bool StockCommandRules::isAttributeSizeChild(const Table &item) {
    return isAttributeSize(item) && item.number(MAS_STOCK::M_CS_ROW) > 0 &&
           item.number(MAS_STOCK::M_CS_COL) > 0;
}

StockCommandRules::Refusal StockCommandRules::attributeSize(const Table &item,
                                                            bool attributeSizeCodesExist) {
    if (isAttributeSizeParent(item)) {
        if (attributeSizeCodesExist)
            return std::nullopt;
        return Message{QStringLiteral("Access Attribute && Size Denied !\r\nNo Attribute && Size "
                                      "Master Record.")};
    }
    if (isAttributeSizeChild(item))
        return std::nullopt;
    return Message{kNotAttributeSize, Messages::Button::Cancel};
}

StockCommandRules::Refusal StockCommandRules::updateAttributeSize(const Table &item) {
    const bool parent = isAttributeSize(item) && item.number(MAS_STOCK::M_CS_ROW) == -1 &&
                        item.number(MAS_STOCK::M_CS_COL) == -1;
    if (parent)
        return std::nullopt;
    if (isAttributeSize(item))
        return Message{QStringLiteral("Not A Parent Of Attribute And Size Item !\r\nUpdate "
                                      "Attribute and Size item denied."),
                       Messages::Button::Cancel};
    return Message{kNotAttributeSize, Messages::Button::Cancel};
}

StockCommandRules::Refusal StockCommandRules::openingBalance(const Table &item) {
    const QString type = item.text(MAS_STOCK::M_TYPE);
    if (type == QLatin1String("SI") || type == QLatin1String("HM") || isAttributeSizeParent(item))
        return Message{QStringLiteral("Non Inventory Item !")};
    return std::nullopt;
}
