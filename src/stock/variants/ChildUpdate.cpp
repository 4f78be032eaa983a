#include "stock/variants/ChildUpdate.h"

#include "columns/MAS_STOCK.h"
#include "core/Progress.h"
#include "data/table/Table.h"
#include "stock/variants/ChildBatch.h"
#include "stock/variants/ParentSnapshot.h"

const QList<ChildUpdate::Entry> &ChildUpdate::entries() {
    using namespace MAS_STOCK;
    static const QList<Entry> list = {
        {"Description", {M_DESC}},
        {"ShortDescription", {M_SHORTDESC}},
        {"Other Description", {M_ODESC}},
        {"Unit Cost", {M_UNITCOST}},
        {"Photo", {M_PHOTO, M_PHOTO_NAME}},
        {"Shelf", {M_SHELF}},
        {"UOM", {M_STOCKPACK}},
        {"Reorder Qty", {M_ORDQTY}},
        {"Normal Qty", {M_NORMLEVEL}},
        {"Min Qty", {M_MINLEVEL}},
        {"Max Qty", {M_MAXLEVEL}},
        {"Discountable", {M_DISCOUNT}},
        {"Active", {M_ACTIVE}},
        {"Commission Rate %", {M_COMMISSION}},
        {"Expire Date", {M_EXPIRE}},
        {"Brand", {M_BRAND}},
        {"Category", {M_CATEGORY}},
        {"Group", {M_GROUP}},
        {"Department", {M_DEPARTMENT}},
        {"Type", {M_TYPE}},
        {"Price Level", {}},
        {"Point Redeem", {M_POINT}},
        {"Order Cost", {M_ORDERCOST}},
        {"S/N Tracking", {M_SN}},
        {"Prompt Sales Person", {M_SALESPERSON}},
        {"Quantity Per Receipt", {M_QTY_PER_RCPT}},
        {"Point Given", {M_POINT_COLLECT}},
        {"No Of Receipt Print", {M_NO_RECEIPT}},
        {"Below Cost", {M_BELOWCOST}},
        {"Supplier", {}},
        {"POS Tax", {M_TAX1, M_TAX2, M_TAX3, M_TAX4}},
        {"Purchase Tax", {M_PURCHASE_TAX}},
        {"Sales Tax", {M_SALES_TAX}},
    };
    return list;
}

ChildUpdate::ChildUpdate(Table &children, SqlRunner &sql, const PricingSettings &pricing)
    : m_children(children), m_sql(sql), m_rows(sql, pricing) {}

ChildUpdate::Result ChildUpdate::run(const ParentSnapshot &parent, const QSet<int> &ticked,
                                     Progress &progress, const Status &status) {
    Result result;
    m_children.setRange({MAS_STOCK::M_REMARK}, {parent.pluCode});
    if (!m_children.isOpen() && !m_children.open())
        return result;
    m_children.refresh();
    progress.start(QStringLiteral("...Reading..."), m_children.recordCount());
    ChildBatch batch(m_children.database());
    int visited = 0;
    bool stopped = false;
    for (bool more = m_children.first(); more && !m_children.isEmpty() && !stopped;
         more = m_children.next()) {
        if (status)
            status(QStringLiteral("...Writing ") + m_children.text(MAS_STOCK::M_COLOR) +
                   QStringLiteral(" : ") + m_children.text(MAS_STOCK::M_SIZE) +
                   QStringLiteral("..."));
        stopped =
            !batch.write([&] { return updateChild(parent, ticked); }) || !progress.step(++visited);
    }
    const bool committed = batch.commit();
    progress.finish();
    m_children.refresh();
    result.updated = batch.committed();
    result.finished = !stopped && committed;
    return result;
}

bool ChildUpdate::updateChild(const ParentSnapshot &parent, const QSet<int> &ticked) {
    if (!m_children.edit())
        return false;
    {
        // Costs are copied even for users who may not type them.
        const Table::FieldEventSuspension quiet(m_children,
                                                {MAS_STOCK::M_UNITCOST, MAS_STOCK::M_ORDERCOST});
        for (int entry : ticked) {
            for (const QString &field : entries().value(entry).fields)
                m_children.setValue(field, parent.fields.value(field));
        }
    }
    const ChildKey child{
        m_children.text(MAS_STOCK::M_PLUCODE), m_children.text(MAS_STOCK::M_LINKCODE),
        m_children.text(MAS_STOCK::M_PLULINKID), m_children.value(MAS_STOCK::M_CS_ROW).toInt(),
        m_children.value(MAS_STOCK::M_CS_COL).toInt()};
    if (!m_children.post()) {
        m_children.cancel();
        return false;
    }
    const double unitCost = m_children.number(MAS_STOCK::M_UNITCOST);
    const bool written =
        (!ticked.contains(kPriceLevel) || m_rows.replacePrices(parent, child, unitCost)) &&
        (!ticked.contains(kSupplier) || m_rows.replaceSuppliers(parent, child));
    if (!written)
        m_children.refresh(); // the child's post is undone with its rows
    return written;
}
