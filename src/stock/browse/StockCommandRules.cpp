/*
 * Decides from the current item row, and at most two queries, whether a command is refused and
 * with which message and button; an empty optional means the command goes ahead. The
 * attribute-and-size rules read M_TYPE "CS" together with M_CS_ROW and M_CS_COL. Both numbers
 * positive mark a child, and both zero or below mark a parent.
 */
#include "stock/browse/StockCommandRules.h"

#include "columns/MAS_STOCK.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "stock/prices/FourDecimals.h"

namespace {

const QString kNotAttributeSize =
    QStringLiteral("Not A Attribute And Size Item !\r\nDefine Attribute and Size item denied.");

bool isAttributeSize(const Table &item) {
    return item.text(MAS_STOCK::M_TYPE) == QLatin1String("CS");
}

} // namespace

bool StockCommandRules::isAttributeSizeParent(const Table &item) {
    // A CS item with one number positive and the other not is neither parent nor child, and the
    // commands below refuse it as not an attribute-and-size item.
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
        return Message{QStringLiteral("Access Attribute & Size Denied !\r\nNo Attribute & Size "
                                      "Master Record.")};
    }
    if (isAttributeSizeChild(item))
        return std::nullopt;
    // This refusal carries Cancel; a parent without attribute and size codes gets the default Ok.
    return Message{kNotAttributeSize, Messages::Button::Cancel};
}

StockCommandRules::Refusal StockCommandRules::updateAttributeSize(const Table &item) {
    // Stricter than isAttributeSizeParent: both numbers must be exactly -1, so a CS item with 0
    // and 0 is refused here as not a parent.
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
    // "CP", "NM" and the other types, and attribute-and-size children, may take an opening
    // balance.
    if (type == QLatin1String("SI") || type == QLatin1String("HM") || isAttributeSizeParent(item))
        return Message{QStringLiteral("Non Inventory Item !")};
    return std::nullopt;
}

// A "NF" record changes freely; another item only at a zero balance; an attribute-and-size
// child never, nor a parent once it has two children or more.
StockCommandRules::Refusal StockCommandRules::typeChange(SqlRunner &sql, const Table &item) {
    const QString type = item.text(MAS_STOCK::M_TYPE);
    const QString pluCode = item.text(MAS_STOCK::M_PLUCODE);
    if (type == u"NF")
        return std::nullopt;
    if (type != u"CS") {
        // With no movement rows, SUM gives NULL, which is read as 0, so such an item counts as
        // having a zero balance.
        const SqlRow balance = sql.firstRow(
            QStringLiteral("SELECT SUM(S_BALANCE) FROM STK_MOVEMENT WHERE S_PLUCODE = ?"),
            {pluCode});
        // The sum is compared at four decimals, so one that rounds to zero there counts as zero; a
        // failed query gets the same refusal as a non-zero balance.
        if (balance.ok && FourDecimals::of(balance.value(0).toDouble()) == FourDecimals())
            return std::nullopt;
        return Message{QStringLiteral("Not Zero Balance Quantity !\r\nOnly zero balance quantity "
                                      "allow to do Type change."),
                       Messages::Button::Cancel};
    }
    // Only a CS item with both numbers exactly -1 goes on to the count of children.
    if (item.value(MAS_STOCK::M_CS_ROW).toInt() != -1 ||
        item.value(MAS_STOCK::M_CS_COL).toInt() != -1)
        return Message{QStringLiteral("Change Denied !\r\nAttribute and Size child item cannot "
                                      "change to other type after created.")};
    bool ok = false;
    // This reads rows whose M_REMARK and M_PLUCODE both equal the item's PLU code. Fewer than two
    // allows the change, and a failed query refuses it.
    const QStringList children = sql.column(
        QStringLiteral("SELECT M_REMARK FROM MAS_STOCK WHERE M_REMARK = ? AND M_PLUCODE = ?"),
        {pluCode, pluCode}, &ok);
    if (ok && children.size() < 2)
        return std::nullopt;
    return Message{QStringLiteral("Change Denied !\r\nCannot change to other type after Attribute "
                                  "and Size Child Items created.")};
}
