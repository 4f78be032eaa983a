/*
 * Looks up stock items for the current promotion and turns them into promotion lines and free
 * items. `find` reads the item from MAS_STOCK, then its quantity-1 price row at the promotion's
 * level, then any existing line that already holds it. `addLine` and `editLine` write a line's
 * values through `writeLineValues` and hand the line to `postLine`. `postLine` wraps the line's
 * post, the item's stamps and a PW promotion's offers in one transaction. Each method takes the
 * promotion from `m_rules.current()` when it runs, so the right header must be current before a
 * dialog acts. `saveFreeItem` works on the free-items table against whichever line is current.
 */
#include "promotion/PromotionItemEntry.h"

#include "columns/MAS_PROMOTION_GROUP.h"
#include "columns/MAS_PROMOTION_ITEM.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/table/Transaction.h"
#include "promotion/PromotionRules.h"
#include "promotion/PromotionTypes.h"

namespace G = MAS_PROMOTION_GROUP;

const QString PromotionItemEntry::kNotFound = QStringLiteral("Not Found !\r\nPlu Item not exist.");
const QString PromotionItemEntry::kDuplicate =
    QStringLiteral("Unable To Post : Promotion Item Duplicate Found");

std::optional<PromotionItemChoice> PromotionItemEntry::choose(const QString &pluCode) {
    return find(QStringLiteral("M_PLUCODE"), pluCode);
}

std::optional<PromotionItemChoice> PromotionItemEntry::chooseLinkId(const QString &linkId) {
    return find(QStringLiteral("M_PLULINKID"), linkId);
}

QString PromotionItemEntry::itemDescription(const QString &linkId) {
    // Without a matching stock row the description is empty.
    SqlRunner sql(m_rules.lines().connection().database(), m_rules.messages());
    const SqlRow item = sql.firstRow(
        QStringLiteral("SELECT M_DESC FROM MAS_STOCK WHERE M_PLULINKID = ?"), {linkId});
    return item.found ? item.value(0).toString() : QString();
}

std::optional<PromotionItemChoice> PromotionItemEntry::find(const QString &column,
                                                            const QString &value) {
    // The value is trimmed, and only CS or NM stock with non-negative M_CS_ROW and M_CS_COL
    // qualifies. Of several matches, the lowest M_PLULINKID is taken.
    SqlRunner sql(m_rules.lines().connection().database(), m_rules.messages());
    // column is one of the two fixed names above.
    const SqlRow item = sql.firstRow(
        QStringLiteral("SELECT M_PLULINKID, M_PLUCODE, M_LINKCODE, M_DESC, M_SHORTDESC, "
                       "M_BARCODE, M_UNITCOST, M_BELOWCOST FROM MAS_STOCK WHERE ") +
            column +
            QStringLiteral(" = ? AND M_TYPE IN ('CS', 'NM') AND M_CS_ROW >= 0 AND M_CS_COL >= 0 "
                           "ORDER BY M_PLULINKID"),
        {value.trimmed()});
    // A failed query returns empty without `kNotFound`; that message is kept for a query that ran
    // and matched nothing.
    if (!item.ok)
        return std::nullopt;
    if (!item.found) {
        m_rules.messages().error(kNotFound);
        return std::nullopt;
    }
    PromotionItemChoice choice;
    choice.linkId = item.value(0).toString();
    choice.pluCode = item.value(1).toString();
    choice.linkCode = item.value(2).toString();
    choice.description = item.value(3).toString();
    choice.shortDescription = item.value(4).toString();
    choice.barcode = item.value(5).toString();
    choice.cost = item.value(6).toDouble();
    choice.belowCost = item.value(7).toString();
    // The price row and the holder lookup both use the level of the promotion that is current at
    // this moment.
    const PromotionHeader promotion = m_rules.current();
    // Only the row priced for quantity 1 of 1 counts, so bulk price rows never supply the line's
    // price or offers.
    const SqlRow price = sql.firstRow(
        QStringLiteral("SELECT M_PRICE, M_DISCAMT, M_DISCPERC, M_DISCPRICE, M_DISCAMT2, "
                       "M_DISCPERC2, M_DISCPRICE2, M_MIX_MATCH FROM MAS_STOCK_PRICE WHERE "
                       "M_PLULINKID = ? AND M_QTY = 1 AND M_OFQTY = 1 AND M_LEVEL = ?"),
        {choice.linkId, promotion.level});
    if (!price.ok)
        return std::nullopt;
    // Without a price row the item is still returned, with price 0, default offers and an empty
    // mixMatch.
    if (price.found) {
        choice.price = price.value(0).toDouble();
        // Each offer is built from the row's percent, amount and offer-price columns in that
        // order; the second offer uses the columns suffixed 2.
        choice.offers = {
            {price.value(2).toDouble(), price.value(1).toDouble(), price.value(3).toDouble()},
            {price.value(5).toDouble(), price.value(4).toDouble(), price.value(6).toDouble()}};
        choice.mixMatch = price.value(7).toString();
    }
    // Only the first holder by type, then code, is reported, even when several lines at this level
    // hold the item.
    const SqlRow held = sql.firstRow(
        QStringLiteral("SELECT M_PROMTYPE, M_CODE FROM MAS_PROMOTION_GROUP WHERE M_PLULINKID = ? "
                       "AND M_LEVEL = ? ORDER BY M_PROMTYPE, M_CODE"),
        {choice.linkId, promotion.level});
    if (!held.ok)
        return std::nullopt;
    if (held.found) {
        const QString type = held.value(0).toString();
        const QString code = held.value(1).toString();
        choice.remark = QStringLiteral("Plu Code Found in ") + type + u'(' + code + u')';
        // For example, an item held by MB(100) while adding to PW(200) gives remark "Plu Code
        // Found in MB(100)" with duplicate false. That non-empty remark later stops `addLine` from
        // stamping the item.
        choice.duplicate = type == promotion.type && code == promotion.code;
    }
    return choice;
}

LineOffers PromotionItemEntry::offersAt(double price, const LineOffers &typed) {
    LineOffers offers = typed;
    for (PriceOffer *offer : {&offers.first, &offers.second}) {
        // An offer counts as empty when it equals a default-built PriceOffer. For example, price
        // 5.00 with the first offer empty and the second typed as 10% gives first offer price 5.00
        // and leaves the second as typed.
        if (*offer == PriceOffer{})
            offer->discPrice = price;
    }
    return offers;
}

// The offers as the dialog shows them: each already follows from what was typed, so the line's
// own rules, which would recompute them from the rounded offer price, stay out of it.
void PromotionItemEntry::writeLineValues(double quantity, const LineOffers &offers) {
    Table &line = m_rules.lines().table();
    // M_QTY is written before the suspension starts, so its field events still run.
    line.setValue(G::M_QTY, quantity);
    // The suspension lasts until the end of the method but covers only these six columns;
    // M_UPDATE's events still run.
    Table::FieldEventSuspension quiet(line, {G::M_PROMDISCAMT, G::M_DISCPCT, G::M_DISCPRICE,
                                             G::M_PROMDISCAMT2, G::M_DISCPCT2, G::M_DISCPRICE2});
    line.setValue(G::M_PROMDISCAMT, offers.first.discAmt);
    line.setValue(G::M_DISCPCT, offers.first.discPerc);
    line.setValue(G::M_DISCPRICE, offers.first.discPrice);
    line.setValue(G::M_PROMDISCAMT2, offers.second.discAmt);
    line.setValue(G::M_DISCPCT2, offers.second.discPerc);
    line.setValue(G::M_DISCPRICE2, offers.second.discPrice);
    line.setValue(G::M_UPDATE, SqlRunner(line.database(), m_rules.messages()).today());
}

bool PromotionItemEntry::addLine(const PromotionItemChoice &item, double quantity,
                                 const LineOffers &offers) {
    // A duplicate is refused before any insert, so the table is never left in insert mode.
    if (item.duplicate) {
        m_rules.messages().error(kDuplicate);
        return false;
    }
    Table &line = m_rules.lines().table();
    const PromotionHeader promotion = m_rules.current();
    SqlRunner sql(line.database(), m_rules.messages());
    // The new sequence is MAX(M_SEQ)+1 over this promotion's lines. With no lines, MAX yields
    // NULL, whose toInt is 0, so the first line gets 1.
    const SqlRow last = sql.firstRow(
        QStringLiteral(
            "SELECT MAX(M_SEQ) FROM MAS_PROMOTION_GROUP WHERE M_PROMTYPE = ? AND M_CODE = ?"),
        {promotion.type, promotion.code});
    // The query runs before `insert`, so a failed query leaves no new row pending.
    if (!last.ok || !line.insert())
        return false;
    // Header values are written first, then the periods copied by column name, then the item's own
    // values.
    const ColumnValues values = ColumnValues{{G::M_DESC, promotion.description},
                                             {G::M_ODESC, promotion.otherDescription},
                                             {G::M_LEVEL, promotion.level}} +
                                promotion.periods +
                                ColumnValues{{G::M_PLUCODE, item.pluCode},
                                             {G::M_LINKCODE, item.linkCode},
                                             {G::M_PLULINKID, item.linkId},
                                             {G::M_BARCODE, item.barcode},
                                             {G::M_MIX_MATCH, promotion.mixMatchOr(item.mixMatch)},
                                             {G::M_BELOWCOST, item.belowCost},
                                             {G::M_PRICE, item.price},
                                             {G::M_COST, item.cost},
                                             {G::M_REMARK, item.remark},
                                             {G::M_SEQ, last.value(0).toInt() + 1}};
    for (const auto &[column, value] : values)
        line.setValue(column, value);
    // Empty offers take the price found when the item was looked up.
    const LineOffers lineOffers = offersAt(item.price, offers);
    writeLineValues(quantity, lineOffers);
    // The item is stamped only when its remark is empty, that is, when no line at this level held
    // it.
    return postLine(item.linkId, item.remark.isEmpty(), lineOffers);
}

bool PromotionItemEntry::editLine(double quantity, const LineOffers &offers) {
    Table &line = m_rules.lines().table();
    // Fails when there is no current line or the table refuses edit mode.
    if (line.isEmpty() || !line.edit())
        return false;
    // Empty offers fall back to the price stored on the line, not a fresh price row.
    const LineOffers lineOffers = offersAt(line.number(G::M_PRICE), offers);
    writeLineValues(quantity, lineOffers);
    // An edit never takes the item's stamps again.
    return postLine(line.text(G::M_PLULINKID), false, lineOffers);
}

// The line's post, the item's stamps when it takes the item, and a PW line's offers in the
// item's price row: all of it or none.
bool PromotionItemEntry::postLine(const QString &linkId, bool take, const LineOffers &offers) {
    Table &line = m_rules.lines().table();
    const PromotionHeader promotion = m_rules.current();
    SqlRunner sql(line.database(), m_rules.messages());
    PromotionStamps stamps(sql);
    // The transaction opens before the post, so the line, its stamps and its offers commit or roll
    // back together.
    Transaction transaction(line.database());
    bool done = line.post();
    if (done && take)
        done = stamps.take(promotion, {linkId}, {sql.today(), false});
    // Only PW promotions write the offers into the item's price row.
    if (done && promotion.type == PromotionType::kWithinPromotion)
        done = stamps.writeOffers(promotion, linkId, offers);
    // On any failed step the transaction rolls back, an edit still pending is cancelled, and the
    // table is refreshed to show the stored rows again.
    if (!done) {
        transaction.rollback();
        if (line.isEditing())
            line.cancel();
        line.refresh();
        return false;
    }
    // A failed commit is reported with the transaction's own text. The steps above report their
    // own failures.
    if (!transaction.commit()) {
        m_rules.messages().error(transaction.errorText());
        line.refresh();
        return false;
    }
    return true;
}

bool PromotionItemEntry::saveFreeItem(const std::optional<PromotionItemChoice> &item,
                                      double quantity) {
    namespace I = MAS_PROMOTION_ITEM;
    Table &free = m_rules.freeItems().table();
    const Table &line = m_rules.lines().table();
    // With an item, a new free-item row is inserted and keyed by the current line's type, code,
    // level and seq.
    if (item) {
        if (!free.insert())
            return false;
        // The free item belongs to its own line.
        const ColumnValues values{{I::M_PROMTYPE, line.value(G::M_PROMTYPE)},
                                  {I::M_CODE, line.value(G::M_CODE)},
                                  {I::M_LEVEL, line.value(G::M_LEVEL)},
                                  {I::M_SEQ, line.value(G::M_SEQ)},
                                  {I::M_PLUCODE, item->pluCode},
                                  {I::M_DESC, item->description},
                                  {I::M_ODESC, item->shortDescription},
                                  {I::M_LINKCODE, item->linkCode},
                                  {I::M_PLULINKID, item->linkId},
                                  {I::M_BARCODE, item->barcode}};
        // The item's descriptions are wider than the free item's columns: the terminals take
        // them cut to the column.
        for (const auto &[column, value] : values) {
            // `def` is dereferenced directly, so every column in `values` must exist in the
            // free-item table's definition.
            const ColumnDef *def = free.definition().column(column);
            // Only string values bound for text columns are cut. For example, a 30-character
            // description into a 20-wide column keeps its first 20 characters.
            free.setValue(column, def->isText() && value.typeId() == QMetaType::QString
                                      ? QVariant(value.toString().left(def->length))
                                      : value);
        }
    } else if (free.isEmpty() || !free.edit()) {
        // Without an item only the existing current free item can change; an empty table or a
        // refused edit returns false.
        return false;
    }
    // The quantity is written on both paths: the new row and the edited one.
    free.setValue(I::M_QTY, quantity);
    if (free.post())
        return true;
    // A refused post cancels the insert or edit, so the table does not stay in edit mode.
    free.cancel();
    return false;
}
