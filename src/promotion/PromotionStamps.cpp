#include "promotion/PromotionStamps.h"

#include "data/SqlRunner.h"
#include "promotion/PromotionHeader.h"

namespace {

const QString kStampColumns = QStringLiteral("M_PROMCODE = ?, M_PROMTYPE = ?, M_PROMDESC = ?");
const QString kReleaseColumns = QStringLiteral("M_PROMCODE = '', M_PROMTYPE = '', M_PROMDESC = ''");
const QString kSwitchesOff = QStringLiteral(
    ", M_DATEACTIVE = 'F', M_TIMEACTIVE = 'F', M_DATEACTIVE2 = 'F', M_TIMEACTIVE2 = 'F'");

// "A = ?, B = ?" with the values appended.
QString assignments(const ColumnValues &columns, QVariantList &values) {
    QStringList parts;
    for (const auto &[column, value] : columns) {
        parts.append(column + QStringLiteral(" = ?"));
        values.append(value);
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

bool PromotionStamps::run(const QString &statement, const QVariantList &values) {
    m_lastStatement = statement;
    return m_sql.run(statement, values);
}

QString PromotionStamps::placeholders(qsizetype count) {
    QStringList marks(count, QStringLiteral("?"));
    return marks.join(QStringLiteral(", "));
}

bool PromotionStamps::take(const PromotionHeader &promotion, const QStringList &linkIds,
                           const Take &how) {
    if (linkIds.isEmpty())
        return true;
    const QVariantList names{promotion.code, promotion.type, promotion.description};
    const QString ids = placeholders(linkIds.size());
    QVariantList itemValues = names;
    QString itemSql = QStringLiteral("UPDATE MAS_STOCK SET ") + kStampColumns;
    if (how.itemChanged.isValid()) {
        itemSql += QStringLiteral(", M_UPDATE = ?");
        itemValues.append(how.itemChanged);
    }
    for (const QString &id : linkIds)
        itemValues.append(id);
    if (!run(itemSql + QStringLiteral(" WHERE M_PLULINKID IN (") + ids + u')', itemValues))
        return false;

    QVariantList priceValues = names;
    QString priceSql = QStringLiteral("UPDATE MAS_STOCK_PRICE SET ") + kStampColumns;
    if (how.periods)
        priceSql += QStringLiteral(", ") + assignments(promotion.periods, priceValues);
    for (const QString &id : linkIds)
        priceValues.append(id);
    priceValues.append(promotion.level);
    return run(priceSql + QStringLiteral(" WHERE M_PLULINKID IN (") + ids +
                   QStringLiteral(") AND M_LEVEL = ?"),
               priceValues);
}

bool PromotionStamps::writeOffers(const PromotionHeader &promotion, const QString &linkId,
                                  const LineOffers &offers) {
    QVariantList values;
    const ColumnValues written =
        ColumnValues{{QStringLiteral("M_DISCAMT"), offers.first.discAmt},
                     {QStringLiteral("M_DISCPERC"), offers.first.discPerc},
                     {QStringLiteral("M_DISCPRICE"), offers.first.discPrice},
                     {QStringLiteral("M_DISCAMT2"), offers.second.discAmt},
                     {QStringLiteral("M_DISCPERC2"), offers.second.discPerc},
                     {QStringLiteral("M_DISCPRICE2"), offers.second.discPrice}} +
        promotion.periods;
    const QString set = assignments(written, values);
    values << promotion.type << promotion.code << linkId << promotion.level;
    return run(QStringLiteral("UPDATE MAS_STOCK_PRICE SET ") + set +
                   QStringLiteral(" WHERE M_PROMTYPE = ? AND M_PROMCODE = ? AND "
                                  "M_PLULINKID = ? AND M_LEVEL = ?"),
               values);
}

bool PromotionStamps::releaseItems(const QString &type, const QString &code,
                                   const QString &linkId) {
    QString sql = QStringLiteral("UPDATE MAS_STOCK SET ") + kReleaseColumns +
                  QStringLiteral(" WHERE M_PROMCODE = ? AND M_PROMTYPE = ?");
    QVariantList values{code, type};
    if (!linkId.isNull()) {
        sql += QStringLiteral(" AND M_PLULINKID = ?");
        values.append(linkId);
    }
    return run(sql, values);
}

bool PromotionStamps::releasePromotion(const QString &type, const QString &code) {
    return releaseItems(type, code, {}) &&
           run(QStringLiteral("UPDATE MAS_STOCK_PRICE SET ") + kReleaseColumns + kSwitchesOff +
                   QStringLiteral(" WHERE M_PROMCODE = ? AND M_PROMTYPE = ?"),
               {code, type});
}

bool PromotionStamps::releaseItem(const QString &type, const QString &code, const QString &linkId,
                                  const QString &level) {
    return releaseItems(type, code, linkId) &&
           run(QStringLiteral("UPDATE MAS_STOCK_PRICE SET ") + kReleaseColumns + kSwitchesOff +
                   QStringLiteral(" WHERE M_PROMCODE = ? AND M_PROMTYPE = ? AND "
                                  "M_PLULINKID = ? AND M_LEVEL = ?"),
               {code, type, linkId, level});
}

bool PromotionStamps::releaseAtLevel(const QString &type, const QString &code,
                                     const QString &level) {
    return releaseItems(type, code, {}) &&
           run(QStringLiteral("UPDATE MAS_STOCK_PRICE SET ") + kReleaseColumns +
                   QStringLiteral(" WHERE M_PROMCODE = ? AND M_PROMTYPE = ? AND M_LEVEL = ?"),
               {code, type, level});
}
