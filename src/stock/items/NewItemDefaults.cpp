/*
 * Prepares a freshly inserted stock item in one pass. It clears the cost watch, tells the window
 * to unlock detail and PLU code editing, and moves focus to the PLU code. It then writes the
 * settings' defaults into the item's fields. Last, applyLinkage fills the four classifications,
 * the type and the stock pack from the ticked filter boxes, the settings' defaults or the values
 * remembered from the last item. Because applyLinkage runs last, a ticked type filter replaces the
 * default type.
 */
#include "stock/items/NewItemDefaults.h"

#include "columns/MAS_STOCK.h"
#include "data/table/Table.h"
#include "stock/StockChangeWatch.h"
#include "stock/StockDates.h"
#include "stock/StockNotices.h"
#include "stock/StockRuleContext.h"
#include "stock/StockSettings.h"
#include "stock/StockWindowState.h"
#include "stock/items/ItemStatus.h"

namespace {

// Yes/no columns are stored as the text "T" or "F".
QString flag(bool on) {
    return on ? QStringLiteral("T") : QStringLiteral("F");
}

constexpr int kTypeCodeLength = 2;

} // namespace

NewItemDefaults::NewItemDefaults(const StockRuleContext &context, StockChangeWatch &costWatch)
    : m_context(context), m_costWatch(costWatch) {}

void NewItemDefaults::applyTo(Table &item) {
    const StockSettings &settings = m_context.settings;
    m_costWatch.forget();
    if (settings.pressEditToChangeDetail)
        emit m_context.notices.detailLockChanged(false);
    emit m_context.notices.pluCodeEditableChanged(true);
    // Focus goes to the PLU code only while the attribute-and-size window is closed, so focus is
    // not taken from that window.
    if (!m_context.window.attributeSizeWindowOpen())
        emit m_context.notices.focusRequested(MAS_STOCK::M_PLUCODE);

    {
        // The module sets the costs even for users who may not change them.
        Table::FieldEventSuspension costs(item, {MAS_STOCK::M_UNITCOST, MAS_STOCK::M_ORDERCOST});
        // Field events of the two cost columns stay suspended only until the closing brace, so
        // these zero writes do not reach the cost fields' handlers.
        item.setValue(MAS_STOCK::M_UNITCOST, 0.0);
        item.setValue(MAS_STOCK::M_ORDERCOST, 0.0);
    }

    // The serial-number flag is "T" only when serial tracking is on and the window shows its
    // serial-number box. The order, level and commission defaults come straight from the settings.
    const QList<QPair<QString, QVariant>> values = {
        {MAS_STOCK::M_TYPE, QStringLiteral("NM")},
        {MAS_STOCK::M_PLULINKID, QString()},
        {MAS_STOCK::M_REMARK, QString()},
        {MAS_STOCK::M_RECVUNIT, 1.0},
        {MAS_STOCK::M_SALEUNIT, 1.0},
        {MAS_STOCK::M_ORDQTY, settings.reorderLevel},
        {MAS_STOCK::M_MINLEVEL, settings.minQty},
        {MAS_STOCK::M_NORMLEVEL, settings.normalOrder},
        {MAS_STOCK::M_MAXLEVEL, settings.maxQty},
        {MAS_STOCK::M_DISCOUNT, flag(settings.discountable)},
        {MAS_STOCK::M_ACTIVE, flag(settings.active)},
        {MAS_STOCK::M_SALESPERSON, flag(settings.salesperson)},
        {MAS_STOCK::M_BELOWCOST, flag(settings.belowCost)},
        {MAS_STOCK::M_COMMISSION, settings.commissionRate},
        {MAS_STOCK::M_POINT, 0.0},
        {MAS_STOCK::M_POINT_COLLECT, 0.0},
        {MAS_STOCK::M_CASH_REDEEM, 0.0},
        {MAS_STOCK::M_NO_RECEIPT, 1.0},
        {MAS_STOCK::M_QTY_PER_RCPT, 0},
        {MAS_STOCK::M_EXPIRE, StockDates::date(2080, 1, 1)},
        {MAS_STOCK::M_TAX1, flag(false)},
        {MAS_STOCK::M_TAX2, flag(false)},
        {MAS_STOCK::M_TAX3, flag(false)},
        {MAS_STOCK::M_TAX4, flag(false)},
        {MAS_STOCK::M_SHELF, QString()},
        {MAS_STOCK::M_STATUS, ItemStatus::kNewStatus},
        {MAS_STOCK::M_SN, flag(settings.snTracking && m_context.window.serialNumberBoxShown())},
        {MAS_STOCK::M_CONS_FLAG, flag(false)},
        {MAS_STOCK::M_CONS_RATE, 0.0},
    };
    // Written in list order. M_TYPE set here can still be replaced by applyLinkage below.
    for (const auto &[field, value] : values)
        item.setValue(field, value);
    // The commission kind follows the status just written, so the window matches the new item.
    emit m_context.notices.commissionKindChanged(
        ItemStatus::commissionKind(ItemStatus::kNewStatus));
    applyLinkage(item);
}

void NewItemDefaults::applyLinkage(Table &item) {
    const StockSettings &settings = m_context.settings;
    const StockMemory &memory = m_context.memory;
    const StockFilterBar filter = m_context.window.filterBar();
    // Each classification takes the first of these that applies: the ticked filter box's value,
    // the settings default when saving for the next item is off, or otherwise the remembered last
    // code. For example, with Brand unticked and saving on, the brand is
    // memory.lastLinkage[Brand].
    for (Linkage linkage : kLinkages) {
        const FilterBox &box = filter.linkage[size_t(linkage)];
        const QString code = box.ticked ? box.value
                             : !settings.saveLinkageForNextNewItem
                                 ? settings.defaultLinkage[linkage]
                                 : memory.lastLinkage[linkage];
        item.setValue(linkageField(linkage), code);
    }
    // Only the first two characters of the type filter's value are kept, so "AB text" gives "AB".
    if (filter.type.ticked)
        item.setValue(MAS_STOCK::M_TYPE, filter.type.value.left(kTypeCodeLength));
    // The stock pack has no filter box and follows only the save-for-next-item switch.
    item.setValue(MAS_STOCK::M_STOCKPACK,
                  settings.saveLinkageForNextNewItem ? memory.lastStockPack : settings.defaultUom);
}
