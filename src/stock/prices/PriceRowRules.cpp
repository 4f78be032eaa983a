/*
 * Enforces the save rules of an item's price rows by hooking the MAS_STOCK_PRICE table's insert,
 * edit, post, delete and post-error events in the constructor. A new row takes its defaults, and
 * the default sales tax when the rules were built with Applied. Before a post, a row with no level
 * is cancelled, mix and match is made to agree with the of-quantity, and the watch stamps the
 * changes. After the post, the queued log lines are written, a post log line waits on the
 * transaction's commit, and the item, its sales tax and the promotion lines are updated. While
 * m_quiet is above zero, which Quiet objects arrange, the item-side updates and the detail-lock
 * notice are skipped.
 */
#include "stock/prices/PriceRowRules.h"

#include "columns/MAS_PROMOTION_GROUP.h"
#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_PRICE.h"
#include "core/Messages.h"
#include "data/SqlRunner.h"
#include "data/master/MasterFile.h"
#include "data/table/Table.h"
#include "data/table/Transaction.h"
#include "stock/StockActivity.h"
#include "stock/StockNotices.h"
#include "stock/StockRuleContext.h"
#include "stock/StockSettings.h"
#include "stock/StockUser.h"
#include "stock/StockWindowState.h"
#include "stock/items/StockDeleteRight.h"

const QString PriceRowRules::kSameStatusFound = QStringLiteral(
    "Same Status Of Price Level Found !\r\nPlease insert another status of price level.");
const QString PriceRowRules::kMixMatchEveryQty =
    QStringLiteral("Mix & Match Define Denied !\r\nDefault value set to Every Required Qty.");
const QString PriceRowRules::kMixMatchNone =
    QStringLiteral("Mix & Match Define Denied !\r\nDefault value set to None.");

namespace {

// The mix and match values checkMixAndMatch writes when it corrects a row.
const QString kEveryRequiredQty = QStringLiteral("R");
const QString kNone = QStringLiteral("N");

// Only these three codes count as mix and match; any other value, the empty one included, does
// not.
bool isMixAndMatch(const QString &value) {
    return value == u"R" || value == u"O" || value == u"C";
}

// The promotion line columns that follow the price row, with the row's column of each.
const QList<QPair<QString, QString>> kPromotionLineColumns = {
    {MAS_PROMOTION_GROUP::M_PROMDISCAMT, MAS_STOCK_PRICE::M_DISCAMT},
    {MAS_PROMOTION_GROUP::M_DISCPCT, MAS_STOCK_PRICE::M_DISCPERC},
    {MAS_PROMOTION_GROUP::M_DISCPRICE, MAS_STOCK_PRICE::M_DISCPRICE},
    {MAS_PROMOTION_GROUP::M_PROMDISCAMT2, MAS_STOCK_PRICE::M_DISCAMT2},
    {MAS_PROMOTION_GROUP::M_DISCPCT2, MAS_STOCK_PRICE::M_DISCPERC2},
    {MAS_PROMOTION_GROUP::M_DISCPRICE2, MAS_STOCK_PRICE::M_DISCPRICE2},
    {MAS_PROMOTION_GROUP::M_DATEACTIVE, MAS_STOCK_PRICE::M_DATEACTIVE},
    {MAS_PROMOTION_GROUP::M_DATEFROM, MAS_STOCK_PRICE::M_DATEFROM},
    {MAS_PROMOTION_GROUP::M_DATETO, MAS_STOCK_PRICE::M_DATETO},
    {MAS_PROMOTION_GROUP::M_TIMEACTIVE, MAS_STOCK_PRICE::M_TIMEACTIVE},
    {MAS_PROMOTION_GROUP::M_TIMEFROM, MAS_STOCK_PRICE::M_TIMEFROM},
    {MAS_PROMOTION_GROUP::M_TIMETO, MAS_STOCK_PRICE::M_TIMETO},
    {MAS_PROMOTION_GROUP::M_DATEACTIVE2, MAS_STOCK_PRICE::M_DATEACTIVE2},
    {MAS_PROMOTION_GROUP::M_DATEFROM2, MAS_STOCK_PRICE::M_DATEFROM2},
    {MAS_PROMOTION_GROUP::M_DATETO2, MAS_STOCK_PRICE::M_DATETO2},
    {MAS_PROMOTION_GROUP::M_TIMEACTIVE2, MAS_STOCK_PRICE::M_TIMEACTIVE2},
    {MAS_PROMOTION_GROUP::M_TIMEFROM2, MAS_STOCK_PRICE::M_TIMEFROM2},
    {MAS_PROMOTION_GROUP::M_TIMETO2, MAS_STOCK_PRICE::M_TIMETO2},
};

} // namespace

// The callbacks capture this, so the object has to outlive every event the prices table can still
// raise.
PriceRowRules::PriceRowRules(const StockRuleContext &context, Table &prices, Table &items,
                             SalesTaxDefault salesTaxDefault)
    : m_context(context), m_prices(prices), m_items(items), m_salesTaxDefault(salesTaxDefault),
      m_gate(items, prices), m_defaults(context.app, context.settings), m_log(context.app),
      m_watch(StockChangeWatch::prices(context.settings, context.user, m_log)) {
    prices.onAfterInsert([this](Table &) { afterInsert(); });
    // A started edit hands the row to the watch. A new row instead gets forget in afterInsert, so
    // it starts with nothing remembered.
    prices.onAfterEdit([this](Table &row) { m_watch.remember(row); });
    prices.onBeforePost([this](Table &) { return beforePost(); });
    prices.onAfterPost([this](Table &) { return afterPost(); });
    prices.onPosted([this](Table &) { announcePost(); });
    prices.onBeforeDelete([this](Table &) { return beforeDelete(); });
    prices.onAfterDelete([this](Table &) { afterDelete(); });
    prices.onPostError(
        [this](Table &, DbErrorKind kind, const QString &) { return reportPostError(kind); });
}

QString PriceRowRules::logCaption() const {
    return m_context.window.activeWindow() + QStringLiteral("->Price Level");
}

QString PriceRowRules::logKey() const {
    // The item's own log key, then " # ", then the row's level; logKey therefore has to be called
    // while the table still stands on the row.
    return itemLogKey(m_items) + QStringLiteral(" # ") + m_prices.text(MAS_STOCK_PRICE::M_LEVEL);
}

// The general defaults come first, then the sales tax, which only rules built with Applied take.
// When the settings ask for Edit to be pressed before a detail changes, the detail lock is
// released for the new row.
void PriceRowRules::afterInsert() {
    m_defaults.applyTo(m_prices, m_items);
    if (m_salesTaxDefault == SalesTaxDefault::Applied)
        m_defaults.applySalesTax(m_prices, m_items);
    m_watch.forget();
    if (m_context.settings.pressEditToChangeDetail)
        emit m_context.notices.detailLockChanged(false);
}

// For example, an of-quantity of 3 with "N" is told kMixMatchEveryQty and becomes "R". An
// of-quantity of exactly 1 with "O" is told kMixMatchNone and becomes "N". A value that already
// agrees is left alone, and no message is shown.
void PriceRowRules::checkMixAndMatch() {
    const QString value = m_prices.text(MAS_STOCK_PRICE::M_MIX_MATCH);
    if (m_prices.number(MAS_STOCK_PRICE::M_OFQTY) > 1.0) {
        if (!isMixAndMatch(value)) {
            m_context.messages.information(kMixMatchEveryQty);
            m_prices.setValue(MAS_STOCK_PRICE::M_MIX_MATCH, kEveryRequiredQty);
        }
    } else if (isMixAndMatch(value)) {
        m_context.messages.information(kMixMatchNone);
        m_prices.setValue(MAS_STOCK_PRICE::M_MIX_MATCH, kNone);
    }
}

// Log lines queued by an earlier attempt are dropped first, so a refused post leaves none behind.
// A row with no level is cancelled rather than refused with a message. A failed sales tax default
// or a failed stamp stops the post.
bool PriceRowRules::beforePost() {
    m_log.discardQueued();
    if (m_prices.text(MAS_STOCK_PRICE::M_LEVEL).isEmpty()) {
        m_prices.cancel();
        return false;
    }
    checkMixAndMatch();
    if (m_salesTaxDefault == SalesTaxDefault::Applied &&
        !m_defaults.applySalesTax(m_prices, m_items))
        return false;
    return m_watch.stampChanges(m_prices, m_context.app);
}

bool PriceRowRules::afterPost() {
    if (!m_log.writeQueued())
        return false;
    // The line names this row's level: once the transaction commits, the table may stand on
    // another row (an item's post saves all of its rows before it commits).
    Transaction posted(m_context.app.database());
    posted.whenCommitted([user = m_context.user.code, caption = logCaption(), key = logKey()] {
        logStockRecord(user, caption, key, kPostAction);
    });
    if (!posted.commit())
        return false;
    // The log lines and the commit hook above still run under Quiet; only the item-side updates
    // below are skipped.
    if (m_quiet > 0)
        return true;
    const QString linkId = m_prices.text(MAS_STOCK_PRICE::M_PLULINKID);
    // The item takes the sales tax of the row posted last; an attribute-and-size child keeps
    // its own, as its rows carry none of theirs.
    const bool salesTaxFollows = m_salesTaxDefault == SalesTaxDefault::Applied;
    // The && chain stops at the first failed step, so later updates are not attempted. The
    // promotion lines' price is set for every line of this item and level, whatever their
    // promotion.
    return markItemChanged(m_context.app, linkId) &&
           (!salesTaxFollows ||
            m_context.app.run(
                QStringLiteral("UPDATE MAS_STOCK SET M_SALES_TAX = ? WHERE M_PLULINKID = ?"),
                {m_prices.value(MAS_STOCK_PRICE::M_SALES_TAX), linkId})) &&
           updatePromotionLines() &&
           m_context.app.run(QStringLiteral("UPDATE MAS_PROMOTION_GROUP SET M_PRICE = ? "
                                            "WHERE M_LEVEL = ? AND M_PLULINKID = ?"),
                             {m_prices.value(MAS_STOCK_PRICE::M_PRICE),
                              m_prices.value(MAS_STOCK_PRICE::M_LEVEL), linkId});
}

// Runs after the post has gone through and locks the detail again; Quiet posts leave the lock as
// it is.
void PriceRowRules::announcePost() {
    if (m_quiet > 0)
        return;
    if (m_context.settings.pressEditToChangeDetail)
        emit m_context.notices.detailLockChanged(true);
}

// The promotion lines of this item and level that hold the row's promotion take its offers.
bool PriceRowRules::updatePromotionLines() {
    // One "column = ?" per pair, with the values in the same order. The four WHERE values follow
    // in the order of their placeholders. The row's M_PROMCODE is matched against the line's
    // M_CODE. Lines with an empty M_PROMTYPE are never touched.
    QStringList assignments;
    QVariantList values;
    for (const auto &[lineColumn, rowColumn] : kPromotionLineColumns) {
        assignments.append(lineColumn + QStringLiteral(" = ?"));
        values.append(m_prices.value(rowColumn));
    }
    for (const QString &column : {MAS_STOCK_PRICE::M_PROMTYPE, MAS_STOCK_PRICE::M_PROMCODE,
                                  MAS_STOCK_PRICE::M_PLULINKID, MAS_STOCK_PRICE::M_LEVEL})
        values.append(m_prices.value(column));
    return m_context.app.run(
        QStringLiteral("UPDATE MAS_PROMOTION_GROUP SET %1 WHERE M_PROMTYPE = ? "
                       "AND M_CODE = ? AND M_PLULINKID = ? AND M_LEVEL = ? "
                       "AND M_PROMTYPE <> ''")
            .arg(assignments.join(QLatin1String(", "))),
        values);
}

// Without the delete right the delete is refused. The log line is written here, while the table
// still stands on the row whose level logKey reads.
bool PriceRowRules::beforeDelete() {
    if (!checkDeleteRight(m_context))
        return false;
    logStockRecord(m_context.user.code, logCaption(), logKey(), kDeleteAction);
    return true;
}

// A user with the master right gets a full edit and post of the item, and nothing happens when the
// edit cannot start. Any other user only has the item marked changed and, when the marking
// succeeds, refreshed.
void PriceRowRules::afterDelete() {
    if (m_context.user.may(StockRight::kChangeMasters)) {
        // A post of the item, so its own rules run (its change date among them).
        if (m_items.edit())
            m_items.post();
        return;
    }
    if (markItemChanged(m_context.app, m_items.text(MAS_STOCK::M_PLULINKID)))
        m_items.refresh();
}

// True means the error was told in the program's own words. False leaves it to the caller, for
// every other kind.
bool PriceRowRules::reportPostError(DbErrorKind kind) {
    switch (kind) {
    case DbErrorKind::KeyViolation:
        m_context.messages.error(kSameStatusFound);
        return true;
    case DbErrorKind::RequiredFieldMissing:
        m_context.messages.error(MasterFile::kPostErrorOccurred);
        return true;
    case DbErrorKind::None:
    case DbErrorKind::RefusedValue:
    case DbErrorKind::ConnectionLost:
    case DbErrorKind::Other:
        break;
    }
    return false;
}
