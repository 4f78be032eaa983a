/*
 * Copies the parent's ticked fields, and optionally its price and supplier rows, to every child
 * whose M_REMARK holds the parent's PLU code. The children are read once by SQL, then handled in
 * groups of ChildBatch::kSize. A group is first tried in one write, using the values postedValues
 * got from a trial edit of the first child. If that fails, each child of the group is edited and
 * posted alone through the second items table, so the run stops at the child that fails. Progress
 * counts children, and status, when set, names the child being written.
 */
#include "stock/variants/ChildUpdate.h"

#include "columns/MAS_STOCK.h"
#include "core/Progress.h"
#include "data/TableCatalogue.h"
#include "data/table/Table.h"
#include "stock/TdmStock.h"
#include "stock/variants/ChildBatch.h"
#include "stock/variants/ParentSnapshot.h"

#include <QSqlQuery>

// The position in this list is the number held in `ticked`. An entry may cover several fields, as
// the photo or the POS taxes do. An entry with no fields sets no item field.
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

// m_rows writes through the given SqlRunner, while m_quietRows writes through m_quiet, a second
// runner on the same database. The group path uses m_quietRows and the one-by-one path uses
// m_rows.
ChildUpdate::ChildUpdate(TdmStock &module, SqlRunner &sql)
    : m_module(module), m_children(module.secondItems()), m_sql(sql),
      m_rows(sql, module.settings().pricing), m_quiet(sql.database()),
      m_quietRows(m_quiet, module.settings().pricing) {}

// The second items table is limited to the parent's children and opened if needed. The children
// themselves are read by SQL in link id order. postedValues is computed once, and when it is empty
// every group goes straight to the one-by-one path. For example, 250 children are handled as
// groups of 100, 100 and 50.
ChildUpdate::Result ChildUpdate::run(const ParentSnapshot &parent, const QSet<int> &ticked,
                                     Progress &progress, const Status &status) {
    Result result;
    m_children.setRange({MAS_STOCK::M_REMARK}, {parent.pluCode});
    if (!m_children.isOpen() && !m_children.open())
        return result;
    m_children.refresh();
    const std::optional<QList<Child>> children = readChildren(parent.pluCode);
    if (!children)
        return result;
    progress.start(QStringLiteral("...Reading..."), children->size());
    const auto writing = [&status](const Child &child) {
        if (status)
            status(QStringLiteral("...Writing ") + child.attribute + QStringLiteral(" : ") +
                   child.size + QStringLiteral("..."));
    };
    const std::optional<ColumnValues> fields = postedValues(parent, ticked, *children);
    ChildBatch batch(m_children.database());
    qsizetype done = 0;
    bool stopped = false;
    while (done < children->size() && !stopped) {
        const QList<Child> group = children->mid(done, ChildBatch::kSize);
        writing(group.last());
        bool together = false;
        // `together` records whether the group's own writes succeeded. A false from write with
        // `together` true therefore means the writes went through but the full batch's commit
        // failed.
        if (fields &&
            batch.write([&] { return together = updateTogether(parent, ticked, *fields, group); },
                        int(group.size()))) {
            done += group.size();
            stopped = !progress.step(done);
            continue;
        }
        stopped = together; // written, but the batch's commit failed
        // One by one, so that the run stops at the child that fails, which tells why.
        for (qsizetype next = 0; next < group.size() && !stopped; ++next) {
            writing(group.at(next));
            // Stops at the first child whose write fails, or when progress reports a cancel. done
            // advances only for children actually written.
            stopped = !batch.write([&] { return updateChild(parent, ticked, group.at(next)); }) ||
                      !progress.step(++done);
        }
    }
    // The table is refreshed after the final commit so that it shows the values written by SQL.
    // updated counts only committed children.
    const bool committed = batch.commit();
    progress.finish();
    m_children.refresh();
    result.updated = batch.committed();
    result.finished = !stopped && committed;
    return result;
}

// In the children's table order.
std::optional<QList<ChildUpdate::Child>> ChildUpdate::readChildren(const QString &parentPluCode) {
    QList<Child> children;
    const bool read = m_sql.forEachRow(
        QStringLiteral("SELECT M_PLUCODE, M_LINKCODE, M_PLULINKID, M_CS_ROW, M_CS_COL, "
                       "M_UNITCOST, M_COLOR, M_SIZE FROM MAS_STOCK WHERE M_REMARK = ? ORDER BY "
                       "M_PLULINKID"),
        {parentPluCode}, [&children](const QSqlQuery &row) {
            children.append({{{row.value(0).toString(), row.value(1).toString(),
                               row.value(2).toString(), row.value(3).toInt(), row.value(4).toInt()},
                              row.value(5).toDouble()},
                             row.value(6).toString(),
                             row.value(7).toString()});
        });
    if (!read)
        return std::nullopt;
    return children;
}

// Every ticked field is tried even after one is refused, because `&& taken` comes after the
// setValue call. The cost fields' events stay suspended only while `quiet` is in scope.
bool ChildUpdate::setTickedFields(const ParentSnapshot &parent, const QSet<int> &ticked) {
    // Costs are copied even for users who may not type them.
    const Table::FieldEventSuspension quiet(m_children,
                                            {MAS_STOCK::M_UNITCOST, MAS_STOCK::M_ORDERCOST});
    bool taken = true;
    for (int entry : ticked) {
        for (const QString &field : entries().value(entry).fields)
            taken = m_children.setValue(field, parent.fields.value(field)) && taken;
    }
    return taken;
}

// The ticked fields as a child's post writes them (its field rules round and convert them), read
// from the first child edited and then cancelled. Nothing where the children's table refuses
// one of them or a post would be refused: each child is then posted alone.
std::optional<ColumnValues> ChildUpdate::postedValues(const ParentSnapshot &parent,
                                                      const QSet<int> &ticked,
                                                      const QList<Child> &children) {
    if (children.isEmpty() || m_children.isReadOnly() ||
        !m_children.locate({MAS_STOCK::M_PLULINKID}, {children.first().costed.key.linkId}) ||
        !m_children.edit())
        return std::nullopt;
    bool taken = setTickedFields(parent, ticked);
    ColumnValues values;
    for (int entry : ticked) {
        for (const QString &field : entries().value(entry).fields) {
            const QVariant value = m_children.value(field);
            const ColumnDef *column = m_children.definition().column(field);
            taken =
                taken && !(column && column->required &&
                           (value.isNull() || (column->isText() && value.toString().isEmpty())));
            values.append({field, value});
        }
    }
    m_children.cancel();
    if (!taken)
        return std::nullopt;
    return values;
}

// The item fields of the whole group are written in one call. A ticked unit cost replaces each
// child's cost before the price rows are rebuilt, so the margins follow the new cost. Price and
// supplier rows are replaced only when their entries are ticked.
bool ChildUpdate::updateTogether(const ParentSnapshot &parent, const QSet<int> &ticked,
                                 const ColumnValues &fields, const QList<Child> &group) {
    QStringList linkIds;
    for (const Child &child : group)
        linkIds.append(child.costed.key.linkId);
    if (m_module.writeSecondItems(linkIds, fields) != BulkWrite::Written)
        return false;
    QList<CostedChild> costed;
    for (const Child &child : group) {
        costed.append(child.costed);
        for (const auto &[field, value] : fields) {
            if (field == MAS_STOCK::M_UNITCOST)
                costed.last().unitCost = value.toDouble();
        }
    }
    return (!ticked.contains(kPriceLevel) || m_quietRows.replacePrices(parent, costed)) &&
           (!ticked.contains(kSupplier) || m_quietRows.replaceSuppliers(parent, costed));
}

// The cost is read back from the posted record, so price rows follow the cost as the field rules
// stored it. A refused post is cancelled so that the table leaves edit mode.
bool ChildUpdate::updateChild(const ParentSnapshot &parent, const QSet<int> &ticked,
                              const Child &child) {
    if (!m_children.locate({MAS_STOCK::M_PLULINKID}, {child.costed.key.linkId}) ||
        !m_children.edit())
        return false;
    setTickedFields(parent, ticked);
    if (!m_children.post()) {
        m_children.cancel();
        return false;
    }
    const QList<CostedChild> posted{{child.costed.key, m_children.number(MAS_STOCK::M_UNITCOST)}};
    const bool whole = (!ticked.contains(kPriceLevel) || m_rows.replacePrices(parent, posted)) &&
                       (!ticked.contains(kSupplier) || m_rows.replaceSuppliers(parent, posted));
    if (!whole)
        m_children.refresh(); // the child's post is undone with its rows
    return whole;
}
