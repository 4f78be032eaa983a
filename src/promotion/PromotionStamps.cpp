/*
 * Builds and runs the UPDATE statements that stamp stock items (MAS_STOCK) and their price rows
 * (MAS_STOCK_PRICE) with a promotion's code, type and description, and the statements that clear
 * those stamps. Each method writes SQL with "?" placeholders and appends its values in exactly the
 * placeholder order, so moving a fragment means moving its values with it. Every statement passes
 * through run, which keeps the text for lastStatement. Whole-promotion releases find items through
 * the promotion's MAS_PROMOTION_GROUP lines, so they must run before those lines are deleted.
 */
#include "promotion/PromotionStamps.h"

#include "data/SqlRunner.h"
#include "promotion/PromotionHeader.h"

namespace {

// The placeholders take code, type and description in that order, matching the names list in take
// and the first three values of retakeHeldItems.
const QString kStampColumns = QStringLiteral("M_PROMCODE = ?, M_PROMTYPE = ?, M_PROMDESC = ?");
const QString kReleaseColumns = QStringLiteral("M_PROMCODE = '', M_PROMTYPE = '', M_PROMDESC = ''");
// Only the price-row releases of releasePromotion and releaseItem append this; releaseAtLevel
// keeps the switches and applies kNoGiveAway instead.
const QString kSwitchesOff = QStringLiteral(
    ", M_DATEACTIVE = 'F', M_TIMEACTIVE = 'F', M_DATEACTIVE2 = 'F', M_TIMEACTIVE2 = 'F'");

// An offer nobody gave (amount, percentage and offer price all 0) is no discount: its offer price
// is the row's own price, so a period that switches it on never sells at 0.00.
QString noGivenOfferIsThePrice(const QString &suffix) {
    const QString price = QStringLiteral("M_DISCPRICE") + suffix;
    // Example: suffix "2" gives "M_DISCPRICE2 = CASE WHEN COALESCE(M_DISCAMT2, 0) = 0 AND ... THEN
    // M_PRICE ELSE M_DISCPRICE2 END"; NULL counts as 0, and any non-zero amount, percentage or
    // price keeps the stored offer price.
    return QStringLiteral("%1 = CASE WHEN COALESCE(M_DISCAMT%2, 0) = 0 AND COALESCE(M_DISCPERC%2, "
                          "0) = 0 AND COALESCE(%1, 0) = 0 THEN M_PRICE ELSE %1 END")
        .arg(price, suffix);
}
const QString kNoGiveAway = noGivenOfferIsThePrice(QString()) + QStringLiteral(", ") +
                            noGivenOfferIsThePrice(QStringLiteral("2"));

// The item-level stamp is taken only where it names no other promotion that still has a line
// for the item, at any level: it stays with the promotion that took the item first.
const QString kItemUnclaimed =
    QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM MAS_PROMOTION_GROUP g WHERE g.M_PLULINKID = "
                   "MAS_STOCK.M_PLULINKID AND g.M_PROMTYPE = MAS_STOCK.M_PROMTYPE AND g.M_CODE = "
                   "MAS_STOCK.M_PROMCODE AND (g.M_PROMTYPE <> ? OR g.M_CODE <> ?))");

// "A = ?, B = ?" with the values appended.
QString assignments(const ColumnValues &columns, QVariantList &values) {
    QStringList parts;
    // Values are appended to the caller's list in column order, so {{A,1},{B,2}} returns "A = ?, B
    // = ?" and appends 1, 2; call it at the point where those placeholders fall in the statement.
    for (const auto &[column, value] : columns) {
        parts.append(column + QStringLiteral(" = ?"));
        values.append(value);
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

bool PromotionStamps::run(const QString &statement, const QVariantList &values) {
    // Recorded before running, so lastStatement names a statement that failed.
    m_lastStatement = statement;
    return m_sql.run(statement, values);
}

QString PromotionStamps::placeholders(qsizetype count) {
    // A count of 3 gives "?, ?, ?"; a count of 0 gives an empty string.
    QStringList marks(count, QStringLiteral("?"));
    return marks.join(QStringLiteral(", "));
}

bool PromotionStamps::take(const PromotionHeader &promotion, const QStringList &linkIds,
                           const Take &how) {
    // Nothing to stamp; returning here also keeps an empty "IN ()" out of the SQL.
    if (linkIds.isEmpty())
        return true;
    const QVariantList names{promotion.code, promotion.type, promotion.description};
    const QString ids = placeholders(linkIds.size());
    QVariantList itemValues = names;
    QString itemSql = QStringLiteral("UPDATE MAS_STOCK SET ") + kStampColumns;
    // M_UPDATE's placeholder follows the stamp columns, so its value goes after the names and
    // before the ids.
    if (how.itemChanged.isValid()) {
        itemSql += QStringLiteral(", M_UPDATE = ?");
        itemValues.append(how.itemChanged);
    }
    for (const QString &id : linkIds)
        itemValues.append(id);
    // These fill kItemUnclaimed's "g.M_PROMTYPE <> ? OR g.M_CODE <> ?", so the promotion's own
    // lines never block it. Example: taking for PW/P1 an item stamped QP/Q9 skips it while QP/Q9
    // still has a line for that item.
    itemValues << promotion.type << promotion.code;
    if (!run(itemSql + QStringLiteral(" WHERE M_PLULINKID IN (") + ids + u')' + kItemUnclaimed,
             itemValues))
        return false;

    // Price rows are filtered by link id and level only, and this statement runs only after the
    // item statement succeeded.
    QVariantList priceValues = names;
    QString priceSql = QStringLiteral("UPDATE MAS_STOCK_PRICE SET ") + kStampColumns;
    if (how.periods)
        priceSql += QStringLiteral(", ") + assignments(promotion.periods, priceValues) +
                    QStringLiteral(", ") + kNoGiveAway;
    for (const QString &id : linkIds)
        priceValues.append(id);
    priceValues.append(promotion.level);
    return run(priceSql + QStringLiteral(" WHERE M_PLULINKID IN (") + ids +
                   QStringLiteral(") AND M_LEVEL = ?"),
               priceValues);
}

bool PromotionStamps::retakeHeldItems(const PromotionHeader &promotion) {
    // The values go to the stamp (code, type, description), then the line subquery (type, code),
    // then kItemUnclaimed (type, code). Lines whose remark is NULL or empty count; price rows are
    // not touched.
    return run(QStringLiteral("UPDATE MAS_STOCK SET ") + kStampColumns +
                   QStringLiteral(" WHERE M_PLULINKID IN (SELECT M_PLULINKID FROM "
                                  "MAS_PROMOTION_GROUP WHERE M_PROMTYPE = ? AND M_CODE = ? AND "
                                  "COALESCE(M_REMARK, '') = '')") +
                   kItemUnclaimed,
               {promotion.code, promotion.type, promotion.description, promotion.type,
                promotion.code, promotion.type, promotion.code});
}

bool PromotionStamps::copyPeriods(const PromotionHeader &promotion) {
    // Only rows already stamped with this promotion at its level change; the period values come
    // before type, code and level.
    QVariantList values;
    const QString set = assignments(promotion.periods, values);
    values << promotion.type << promotion.code << promotion.level;
    return run(QStringLiteral("UPDATE MAS_STOCK_PRICE SET ") + set + QStringLiteral(", ") +
                   kNoGiveAway +
                   QStringLiteral(" WHERE M_PROMTYPE = ? AND M_PROMCODE = ? AND M_LEVEL = ?"),
               values);
}

bool PromotionStamps::writeOffers(const PromotionHeader &promotion, const QString &linkId,
                                  const LineOffers &offers) {
    QVariantList values;
    QStringList set;
    // An offer the line does not give (a line made before offers were filled in) is the row's
    // own price, not 0.00.
    for (const auto &[offer, suffix] :
         {std::pair{offers.first, QString()}, std::pair{offers.second, QStringLiteral("2")}}) {
        const ColumnValues given{{QStringLiteral("M_DISCAMT") + suffix, offer.discAmt},
                                 {QStringLiteral("M_DISCPERC") + suffix, offer.discPerc}};
        set.append(assignments(given, values));
        // An all-default offer sets M_DISCPRICE from M_PRICE and adds no value; the amount and
        // percentage are written either way.
        if (offer == PriceOffer{}) {
            set.append(QStringLiteral("M_DISCPRICE") + suffix + QStringLiteral(" = M_PRICE"));
        } else {
            set.append(QStringLiteral("M_DISCPRICE") + suffix + QStringLiteral(" = ?"));
            values.append(offer.discPrice);
        }
    }
    set.append(assignments(promotion.periods, values));
    // Value order: the first offer, the second offer, the periods, then the four WHERE values.
    values << promotion.type << promotion.code << linkId << promotion.level;
    return run(QStringLiteral("UPDATE MAS_STOCK_PRICE SET ") + set.join(QStringLiteral(", ")) +
                   QStringLiteral(" WHERE M_PROMTYPE = ? AND M_PROMCODE = ? AND "
                                  "M_PLULINKID = ? AND M_LEVEL = ?"),
               values);
}

// An item a promotion holds has a line in it, so the lines name the rows to release and the
// whole stock is never searched: release before the lines go.
const QString PromotionStamps::kHeldItems = QStringLiteral(
    " WHERE M_PLULINKID IN (SELECT M_PLULINKID FROM MAS_PROMOTION_GROUP WHERE M_PROMTYPE = ? AND "
    "M_CODE = ?) AND M_PROMCODE = ? AND M_PROMTYPE = ?");

bool PromotionStamps::releaseItems(const QString &type, const QString &code,
                                   const QString &linkId) {
    // Only a null linkId (as {} passes) takes the whole-promotion branch; an empty but non-null
    // string is matched as a link id. The values fill kHeldItems: type and code for the lines,
    // then code and type for the stamp.
    if (linkId.isNull())
        return run(QStringLiteral("UPDATE MAS_STOCK SET ") + kReleaseColumns + kHeldItems,
                   {type, code, code, type});
    return run(QStringLiteral("UPDATE MAS_STOCK SET ") + kReleaseColumns +
                   QStringLiteral(" WHERE M_PROMCODE = ? AND M_PROMTYPE = ? AND M_PLULINKID = ?"),
               {code, type, linkId});
}

bool PromotionStamps::releasePromotion(const QString &type, const QString &code) {
    // Items go first, then price rows at every level; && skips the price rows when the item
    // release fails.
    return releaseItems(type, code, {}) && run(QStringLiteral("UPDATE MAS_STOCK_PRICE SET ") +
                                                   kReleaseColumns + kSwitchesOff + kHeldItems,
                                               {type, code, code, type});
}

bool PromotionStamps::releaseItem(const QString &type, const QString &code, const QString &linkId,
                                  const QString &level) {
    // The item's stamp is cleared whatever its level; only its price row at level loses its stamp
    // and switches.
    return releaseItems(type, code, linkId) &&
           run(QStringLiteral("UPDATE MAS_STOCK_PRICE SET ") + kReleaseColumns + kSwitchesOff +
                   QStringLiteral(" WHERE M_PROMCODE = ? AND M_PROMTYPE = ? AND "
                                  "M_PLULINKID = ? AND M_LEVEL = ?"),
               {code, type, linkId, level});
}

bool PromotionStamps::releaseAtLevel(const QString &type, const QString &code,
                                     const QString &level) {
    // The rows keep their periods switched as they are, so an offer nobody gave becomes the price.
    return releaseItems(type, code, {}) &&
           run(QStringLiteral("UPDATE MAS_STOCK_PRICE SET ") + kReleaseColumns +
                   QStringLiteral(", ") + kNoGiveAway + kHeldItems +
                   QStringLiteral(" AND M_LEVEL = ?"),
               {type, code, code, type, level});
}
