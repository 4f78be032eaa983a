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
    if (!sum.ok)
        return false;
    if (FourDecimals::of(sum.value(0).toDouble()) == FourDecimals())
        return true;
    m_context.messages.error(QStringLiteral("Not Zero Balance Quantity !\r\nOnly zero balance "
                                            "quantity allow to delete."),
                             Messages::Button::Cancel);
    return false;
}

bool ItemDeleteRules::mayDelete(const Table &item) {
    Messages &messages = m_context.messages;
    const StockSettings &settings = m_context.settings;
    if (!checkDeleteRight(m_context))
        return false;
    if (settings.onlyDeleteNonActiveStock && item.text(MAS_STOCK::M_ACTIVE) == u"T") {
        messages.error(QStringLiteral("Plu Active !\r\nOnly non active item allow to delete."),
                       Messages::Button::Cancel);
        return false;
    }
    if (settings.onlyDeleteZeroBalanceQty && !hasZeroBalance(item.text(MAS_STOCK::M_PLULINKID)))
        return false;
    switch (matrixRole(item)) {
    case MatrixRole::Child:
        messages.error(kChildDenied, Messages::Button::Cancel);
        return false;
    case MatrixRole::Parent:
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
    if (!cascade.deleteDependentsOf({item.text(MAS_STOCK::M_PLUCODE),
                                     item.text(MAS_STOCK::M_PLULINKID),
                                     matrixRole(item) == MatrixRole::Parent})) {
        m_context.messages.error(cascade.errorText());
        return false;
    }
    m_deletedLogKey = itemLogKey(item);
    return true;
}

void ItemDeleteRules::afterDelete() {
    logStockRecord(m_context.user.code, m_context.window.activeWindow(), m_deletedLogKey,
                   kDeleteAction);
}
