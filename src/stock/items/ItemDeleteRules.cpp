/*
 * Decides whether an item may be deleted and removes what refers to it. mayDelete() runs the
 * checks in order: delete right, active flag, zero balance, promotion membership, then matrix
 * role. It stops at the first refusal. beforeDelete() then has StockDeleteCascade delete dependent
 * rows, passing whether the item is an attribute-and-size parent. It keeps the item's log key,
 * which afterDelete() writes to the activity log.
 */
#include "stock/items/ItemDeleteRules.h"

#include "columns/MAS_STOCK.h"
#include "core/Messages.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "stock/StockActivity.h"
#include "stock/StockRuleContext.h"
#include "stock/StockSettings.h"
#include "stock/StockUser.h"
#include "stock/StockWindowState.h"
#include "stock/items/StockDeleteCascade.h"
#include "stock/items/StockDeleteRight.h"
#include "stock/prices/FourDecimals.h"

const QString ItemDeleteRules::kChildDenied =
    QStringLiteral("Delete Attribute & Size item, may cause conflicting.\r\nDelete Denied.");
const QString ItemDeleteRules::kParentQuestion =
    QStringLiteral("Delete AS Parent Item !\r\nThis will delete all the child items which belong "
                   "to AS parent item.");

namespace {

enum class MatrixRole { None, Parent, Child };

// A CS item is a child when its row and column are both positive and a parent when both are
// negative. Example: 2,3 is a child; -1,-1 is a parent; 0,0 or 2,-1 is neither.
MatrixRole matrixRole(const Table &item) {
    if (item.text(MAS_STOCK::M_TYPE) != u"CS")
        return MatrixRole::None;
    const int row = item.value(MAS_STOCK::M_CS_ROW).toInt();
    const int column = item.value(MAS_STOCK::M_CS_COL).toInt();
    if (row > 0 && column > 0)
        return MatrixRole::Child;
    if (row < 0 && column < 0)
        return MatrixRole::Parent;
    return MatrixRole::None;
}

} // namespace

// Balances are summed over every store; a sum within a ten-thousandth of 0 is zero, so
// balances like 0.1 + 0.2 - 0.3 do not keep an item alive.
bool ItemDeleteRules::hasZeroBalance(const QString &linkId) {
    const SqlRow sum = m_context.app.firstRow(
        QStringLiteral("SELECT SUM(S_BALANCE) FROM STK_MOVEMENT WHERE S_PLULINKID = ?"), {linkId});
    // A failed query refuses the delete.
    if (!sum.ok)
        return false;
    if (FourDecimals::of(sum.value(0).toDouble()) == FourDecimals())
        return true;
    m_context.messages.error(QStringLiteral("Not Zero Balance Quantity !\r\nOnly zero balance "
                                            "quantity allow to delete."),
                             Messages::Button::Cancel);
    return false;
}

// A promotion's lines and free items name their items, and the items carry the promotion's stamps:
// the item leaves the promotion through the promotion menu, which releases it, before it goes.
bool ItemDeleteRules::heldByNoPromotion(const Table &item) {
    // An attribute-and-size parent goes with its children.
    const bool parent = matrixRole(item) == MatrixRole::Parent;
    // For a parent, its children are the items whose M_REMARK holds the parent's PLU code, so both
    // its link id and its code are bound.
    const QString items =
        parent ? QStringLiteral("M_PLULINKID = ? OR M_PLULINKID IN (SELECT M_PLULINKID FROM "
                                "MAS_STOCK WHERE M_REMARK = ?)")
               : QStringLiteral("M_PLULINKID = ?");
    QVariantList values = {item.text(MAS_STOCK::M_PLULINKID)};
    if (parent)
        values.append(item.text(MAS_STOCK::M_PLUCODE));
    // Each half of the UNION ALL binds its own copy of the parameters, which is why values is
    // passed twice: two values for an item, four for a parent.
    const SqlRow holder = m_context.app.firstRow(
        QStringLiteral("SELECT M_PROMTYPE, M_CODE FROM MAS_PROMOTION_GROUP WHERE %1 UNION ALL "
                       "SELECT M_PROMTYPE, M_CODE FROM MAS_PROMOTION_ITEM WHERE %1")
            .arg(items),
        values + values);
    // A failed look-up refuses the delete.
    if (!holder.ok)
        return false;
    if (!holder.found)
        return true;
    m_context.messages.error(QStringLiteral("Item %1 is in promotion %2 %3.\r\nRemove it from the "
                                            "promotion before deleting the item.")
                                 .arg(item.text(MAS_STOCK::M_PLUCODE),
                                      holder.value(0).toString().trimmed(),
                                      holder.value(1).toString().trimmed()),
                             Messages::Button::Cancel);
    return false;
}

bool ItemDeleteRules::mayDelete(const Table &item) {
    Messages &messages = m_context.messages;
    const StockSettings &settings = m_context.settings;
    if (!checkDeleteRight(m_context))
        return false;
    // With the restriction on, an item whose M_ACTIVE is "T" cannot go; any other value passes.
    if (settings.onlyDeleteNonActiveStock && item.text(MAS_STOCK::M_ACTIVE) == u"T") {
        messages.error(QStringLiteral("Plu Active !\r\nOnly non active item allow to delete."),
                       Messages::Button::Cancel);
        return false;
    }
    if (settings.onlyDeleteZeroBalanceQty && !hasZeroBalance(item.text(MAS_STOCK::M_PLULINKID)))
        return false;
    if (!heldByNoPromotion(item))
        return false;
    switch (matrixRole(item)) {
    case MatrixRole::Child:
        messages.error(kChildDenied, Messages::Button::Cancel);
        return false;
    case MatrixRole::Parent:
        // A parent goes only if the user confirms; declining refuses the delete.
        return messages.confirm(kParentQuestion);
    case MatrixRole::None:
        break;
    }
    return true;
}

bool ItemDeleteRules::beforeDelete(const Table &item) {
    if (!mayDelete(item))
        return false;
    StockDeleteCascade cascade(item.database());
    // The dependents are found by PLU code and link id, with the parent flag telling the cascade
    // to reach the children too.
    if (!cascade.deleteDependentsOf({item.text(MAS_STOCK::M_PLUCODE),
                                     item.text(MAS_STOCK::M_PLULINKID),
                                     matrixRole(item) == MatrixRole::Parent})) {
        m_context.messages.error(cascade.errorText());
        return false;
    }
    // The key is taken while the item's row is still there, for afterDelete() to log.
    m_deletedLogKey = itemLogKey(item);
    return true;
}

void ItemDeleteRules::afterDelete() {
    logStockRecord(m_context.user.code, m_context.window.activeWindow(), m_deletedLogKey,
                   kDeleteAction);
}
