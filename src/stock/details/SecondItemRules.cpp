/*
 * Rules for item rows edited one at a time, and a bulk path that writes the same values to many
 * items. A new row starts with the new status. An edit first snapshots the cost through
 * m_costWatch. Before the post, queued log lines are dropped, codes are checked as unique, and
 * cost changes are stamped. After the post, the queued lines are written and the item is marked
 * changed; once the post is done, it is logged. writeAll sends the caller back to posting each row
 * whenever the bulk write would skip something those posts do.
 */
#include "stock/details/SecondItemRules.h"

#include "columns/MAS_STOCK.h"
#include "data/SqlRunner.h"
#include "data/table/BoundSql.h"
#include "data/table/Table.h"
#include "data/table/Transaction.h"
#include "stock/StockActivity.h"
#include "stock/StockRuleContext.h"
#include "stock/StockSettings.h"
#include "stock/StockUser.h"
#include "stock/StockWindowState.h"
#include "stock/items/ItemStatus.h"
#include "stock/items/StockDeleteRight.h"
#include "stock/prices/FourDecimals.h"

#include <QSqlQuery>

#include <optional>

namespace {

// The listed items whose barcode or ALU another item holds, which a post of theirs refuses.
const char *const kHeldCodes =
    "SELECT c.M_PLULINKID FROM MAS_STOCK c WHERE %1 AND ("
    "(c.M_BARCODE <> '' AND (EXISTS (SELECT 1 FROM MAS_STOCK o WHERE o.M_BARCODE = c.M_BARCODE "
    "AND o.M_PLULINKID <> c.M_PLULINKID) OR EXISTS (SELECT 1 FROM MAS_STOCK_BARCODE b WHERE "
    "b.M_BARCODE = c.M_BARCODE AND b.M_PLULINKID <> c.M_PLULINKID))) OR "
    "(c.M_ALU <> '' AND EXISTS (SELECT 1 FROM MAS_STOCK o WHERE o.M_ALU = c.M_ALU AND "
    "o.M_PLULINKID <> c.M_PLULINKID)))";

} // namespace

SecondItemRules::SecondItemRules(const StockRuleContext &context, Table &items)
    : m_context(context), m_items(items), m_log(context.app),
      m_costWatch(StockChangeWatch::itemCost(context.settings, context.user, m_log)),
      m_uniqueCodes(context) {
    items.onAfterInsert(
        [](Table &item) { item.setValue(MAS_STOCK::M_STATUS, ItemStatus::kNewStatus); });
    items.onAfterEdit([this](Table &) { afterEdit(); });
    items.onBeforePost([this](Table &) { return beforePost(); });
    items.onAfterPost([this](Table &) { return writeFollowUps(); });
    items.onPosted([this](Table &) {
        logStockRecord(m_context.user.code, m_context.window.activeWindow(), itemLogKey(m_items),
                       kPostAction);
    });
    items.onBeforeDelete([this](Table &) { return checkDeleteRight(m_context); });
}

void SecondItemRules::afterEdit() {
    m_costWatch.remember(m_items);
}

bool SecondItemRules::beforePost() {
    // Lines left from an earlier post that did not finish are dropped. Only what stampChanges
    // queues for this post reaches writeFollowUps; m_costWatch was built with m_log.
    m_log.discardQueued();
    // A barcode or ALU another item has cancels the change, as the matrix view does.
    if (!m_uniqueCodes.check(m_items)) {
        m_items.cancel();
        return false;
    }
    // The post goes ahead only if stamping the cost changes succeeds.
    return m_costWatch.stampChanges(m_items, m_context.app);
}

bool SecondItemRules::writeFollowUps() {
    // Either failure returns false, which fails the post. The refresh then does not run.
    if (!m_log.writeQueued() ||
        !markItemChanged(m_context.app, m_items.text(MAS_STOCK::M_PLULINKID)))
        return false;
    // The row is reloaded so it shows the change date written by statement.
    m_items.refresh();
    return true;
}

BulkWrite SecondItemRules::writeAll(const QStringList &linkIds, const ColumnValues &values) {
    using namespace MAS_STOCK;
    // A cost is watched only when the stock log is on. Otherwise a new M_UNITCOST never forces
    // PostEach.
    std::optional<FourDecimals> newCost;
    for (const auto &[field, value] : values) {
        // A barcode or ALU in the values returns PostEach at once. Nothing is read or written.
        if (field == M_BARCODE || field == M_ALU)
            return BulkWrite::PostEach; // one code for several items is refused anyway
        if (field == M_UNITCOST && m_context.settings.stockLog)
            newCost = FourDecimals::of(value.toDouble());
    }
    SqlRunner sql(m_context.app.database());
    const BoundSql listed =
        isAnyOf(QStringLiteral("c.M_PLULINKID"), {linkIds.begin(), linkIds.end()});
    QStringList logKeys;
    bool costChanges = false;
    // One pass over the listed items builds their activity log keys and notes whether any cost
    // would change.
    if (!sql.forEachRow(
            QStringLiteral("SELECT M_PLUCODE, M_COLOR, M_SIZE, M_UNITCOST FROM "
                           "MAS_STOCK c WHERE ") +
                listed.text,
            listed.values, [&](const QSqlQuery &item) {
                logKeys.append(itemLogKey(item.value(0).toString(), item.value(1).toString(),
                                          item.value(2).toString()));
                // Costs are compared as FourDecimals values. For example, a new cost of 2 against
                // a stored 2 is no change, while a stored 1.5 is a change.
                costChanges = costChanges ||
                              (newCost && FourDecimals::of(item.value(3).toDouble()) != *newCost);
            }))
        return BulkWrite::Failed;
    // If fewer rows are found than ids given, for example 3 ids but 2 rows, or if any cost would
    // change, the rows must be posted one by one.
    if (logKeys.size() != linkIds.size() || costChanges)
        return BulkWrite::PostEach;
    // The codes checked are the items' current ones, since the values hold no barcode or ALU by
    // this point. Any listed item whose code clashes sends all of them to PostEach.
    const SqlRow held =
        sql.firstRow(QString::fromLatin1(kHeldCodes).arg(listed.text), listed.values);
    if (!held.ok)
        return BulkWrite::Failed;
    if (held.found)
        return BulkWrite::PostEach;

    // For example, values {M_DESC: "A", M_PRICE: 2} give "M_DESC = ?, M_PRICE = ?, M_UPDATE =
    // <now>". The bound list is "A", 2, then the link ids.
    QStringList assignments;
    QVariantList bound;
    for (const auto &[field, value] : values) {
        assignments.append(field + QStringLiteral(" = ?"));
        bound.append(value);
    }
    // The change date is an expression of the database's current time, not a bound value.
    assignments.append(M_UPDATE + QStringLiteral(" = ") + sql.now());
    const BoundSql items = isAnyOf(M_PLULINKID, {linkIds.begin(), linkIds.end()});
    if (!sql.run(QStringLiteral("UPDATE MAS_STOCK SET %1 WHERE %2")
                     .arg(assignments.join(QStringLiteral(", ")), items.text),
                 bound + items.values))
        return BulkWrite::Failed;
    Transaction written(m_context.app.database());
    // The lambda captures copies of the user, window and keys, so the log lines are written after
    // the commit without touching this object.
    written.whenCommitted(
        [user = m_context.user.code, window = m_context.window.activeWindow(), logKeys] {
            for (const QString &key : logKeys)
                logStockRecord(user, window, key, kPostAction);
        });
    // If the commit fails, the result is Failed and no activity line is written.
    return written.commit() ? BulkWrite::Written : BulkWrite::Failed;
}
