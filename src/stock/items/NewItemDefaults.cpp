#include "stock/items/NewItemDefaults.h"

#include "data/table/Table.h"
#include "stock/StockChangeWatch.h"
#include "stock/StockDates.h"
#include "stock/StockNotices.h"
#include "stock/StockRuleContext.h"
#include "stock/StockSettings.h"
#include "stock/StockWindowState.h"
#include "stock/items/ItemStatus.h"

namespace {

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
    if (!m_context.window.attributeSizeWindowOpen())
        emit m_context.notices.focusRequested(QStringLiteral("M_PLUCODE"));

    {
        // The module sets the costs even for users who may not change them.
        Table::FieldEventSuspension costs(item, {"M_UNITCOST", "M_ORDERCOST"});
        item.setValue(QStringLiteral("M_UNITCOST"), 0.0);
        item.setValue(QStringLiteral("M_ORDERCOST"), 0.0);
    }

    const QList<QPair<QString, QVariant>> values = {
        {"M_TYPE", QStringLiteral("NM")},
        {"M_PLULINKID", QString()},
        {"M_REMARK", QString()},
        {"M_RECVUNIT", 1.0},
        {"M_SALEUNIT", 1.0},
        {"M_ORDQTY", settings.reorderLevel},
        {"M_MINLEVEL", settings.minQty},
        {"M_NORMLEVEL", settings.normalOrder},
        {"M_MAXLEVEL", settings.maxQty},
        {"M_DISCOUNT", flag(settings.discountable)},
        {"M_ACTIVE", flag(settings.active)},
        {"M_SALESPERSON", flag(settings.salesperson)},
        {"M_BELOWCOST", flag(settings.belowCost)},
        {"M_COMMISSION", settings.commissionRate},
        {"M_POINT", 0.0},
        {"M_POINT_COLLECT", 0.0},
        {"M_CASH_REDEEM", 0.0},
        {"M_NO_RECEIPT", 1.0},
        {"M_QTY_PER_RCPT", 0},
        {"M_EXPIRE", StockDates::date(2080, 1, 1)},
        {"M_TAX1", flag(false)},
        {"M_TAX2", flag(false)},
        {"M_TAX3", flag(false)},
        {"M_TAX4", flag(false)},
        {"M_SHELF", QString()},
        {"M_STATUS", ItemStatus::kNewStatus},
        {"M_SN", flag(settings.snTracking && m_context.window.serialNumberBoxShown())},
        {"M_CONS_FLAG", flag(false)},
        {"M_CONS_RATE", 0.0},
    };
    for (const auto &[field, value] : values)
        item.setValue(field, value);
    emit m_context.notices.commissionKindChanged(
        ItemStatus::commissionKind(ItemStatus::kNewStatus));
    applyLinkage(item);
}

void NewItemDefaults::applyLinkage(Table &item) {
    const StockSettings &settings = m_context.settings;
    const StockMemory &memory = m_context.memory;
    const StockFilterBar filter = m_context.window.filterBar();
    for (Linkage linkage : kLinkages) {
        const FilterBox &box = filter.linkage[size_t(linkage)];
        const QString code = box.ticked ? box.value
                             : !settings.saveLinkageForNextNewItem
                                 ? settings.defaultLinkage[linkage]
                                 : memory.lastLinkage[linkage];
        item.setValue(linkageField(linkage), code);
    }
    if (filter.type.ticked)
        item.setValue(QStringLiteral("M_TYPE"), filter.type.value.left(kTypeCodeLength));
    item.setValue(QStringLiteral("M_STOCKPACK"),
                  settings.saveLinkageForNextNewItem ? memory.lastStockPack : settings.defaultUom);
}
