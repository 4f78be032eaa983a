/*
 * Decides whether the current item's M_TYPE may change, where nullopt allows and a Message
 * refuses. "NF" always passes. Any other type except "CS" needs its STK_MOVEMENT balances to sum
 * to zero at four decimals. A "CS" row is refused when it is a matrix child, or while two or more
 * rows name its PLU in M_REMARK.
 */
#include "stock/variants/TypeChangeRules.h"

#include "columns/MAS_STOCK.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "stock/prices/FourDecimals.h"

StockCommandRules::Refusal TypeChangeRules::check(SqlRunner &sql, const Table &item) {
    using Message = StockCommandRules::Message;
    const QString type = item.text(MAS_STOCK::M_TYPE);
    const QString pluCode = item.text(MAS_STOCK::M_PLUCODE);
    if (type == u"NF")
        return std::nullopt;
    if (type != u"CS") {
        const SqlRow balance = sql.firstRow(
            QStringLiteral("SELECT SUM(S_BALANCE) FROM STK_MOVEMENT WHERE S_PLUCODE = ?"),
            {pluCode});
        // With no movement rows the sum is NULL, which reads as 0, so the item passes. A failed
        // query refuses.
        if (balance.ok && FourDecimals::of(balance.value(0).toDouble()) == FourDecimals())
            return std::nullopt;
        return Message{QStringLiteral("Not Zero Balance Quantity !\r\nOnly zero balance quantity "
                                      "allow to do Type change."),
                       Messages::Button::Cancel};
    }
    // A row or column of any value other than -1 marks a matrix child.
    if (item.value(MAS_STOCK::M_CS_ROW).toInt() != -1 ||
        item.value(MAS_STOCK::M_CS_COL).toInt() != -1)
        return Message{QStringLiteral("Change Denied !\r\nAttribute and Size child item cannot "
                                      "change to other type after created.")};
    bool ok = false;
    const QStringList children = sql.column(
        QStringLiteral("SELECT M_REMARK FROM MAS_STOCK WHERE M_REMARK = ?"), {pluCode}, &ok);
    if (ok && children.size() < 2)
        return std::nullopt;
    return Message{QStringLiteral("Change Denied !\r\nCannot change to other type after Attribute "
                                  "and Size Child Items created.")};
}
