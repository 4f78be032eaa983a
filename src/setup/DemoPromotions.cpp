/*
 * Writes three demo promotions from kPromotions, each over a range of PLU codes, when
 * MAS_PROMOTION is empty and MAS_STOCK holds enough items; otherwise it succeeds without writing.
 * Each promotion goes through three steps in order: its header in a transaction of its own, its
 * group lines through PromotionRangeInsert, then its type's extra rows in a second transaction.
 * Any failure stops the loop and returns the collected messages, leaving promotions already
 * committed in place.
 */
#include "setup/DemoPromotions.h"

#include "core/Progress.h"
#include "core/ScriptedMessages.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/table/Transaction.h"
#include "promotion/PromotionHeader.h"
#include "promotion/PromotionRangeInsert.h"
#include "promotion/PromotionTypes.h"

namespace {

struct DemoPromotion {
    const char *type;
    const char *code;
    const char *description;
    const char *firstPlu;
    const char *lastPlu;
};

constexpr DemoPromotion kPromotions[] = {
    {"MB", "BUY2", "Buy Two Save 1.00", "0000001", "0000020"},
    {"BX", "B2G1", "Buy 2 Get 1 Free", "0000101", "0000105"},
    {"QP", "BULK", "Bulk Buy Prices", "0000201", "0000210"},
};
// The highest PLU any range names is 0000210, the code of demo item 210, so with fewer items a
// range would come up short.
constexpr qint64 kItemsNeeded = 210;
const QString kLevel = QStringLiteral("RETAIL");

PromotionHeader headerOf(const DemoPromotion &demo, const QDate &today) {
    PromotionHeader header;
    header.type = QLatin1String(demo.type);
    header.code = QLatin1String(demo.code);
    header.level = kLevel;
    header.description = QLatin1String(demo.description);
    header.otherDescription = header.description;
    // Only quantity pricing gets a status; the other types leave it empty.
    header.status =
        header.type == PromotionType::kQuantityPricing ? PromotionStatus::kContinuous : QString();
    const QDateTime from = today.startOfDay();
    const QDateTime to = today.addDays(30).startOfDay();
    const QDateTime opens(QDate(2005, 1, 1), QTime(9, 30));
    const QDateTime closes(QDate(2005, 1, 1), QTime(23, 55));
    // The twelve values fill periodColumns by position, so that list needs at least twelve
    // entries: two blocks of six, the first starting with T and the second with F, each running
    // from the start of today to the start of the day thirty days on, then an F and the opening
    // and closing times on a fixed date.
    const QVariantList values{QStringLiteral("T"), from, to, QStringLiteral("F"), opens, closes,
                              QStringLiteral("F"), from, to, QStringLiteral("F"), opens, closes};
    for (int i = 0; i < values.size(); ++i)
        header.periods.append({PromotionHeader::periodColumns().at(i), values.at(i)});
    return header;
}

bool insertHeader(SqlRunner &sql, const PromotionHeader &header, const QDateTime &now) {
    ColumnValues columns{{QStringLiteral("M_PROMTYPE"), header.type},
                         {QStringLiteral("M_CODE"), header.code},
                         {QStringLiteral("M_DESC"), header.description},
                         {QStringLiteral("M_ODESC"), header.otherDescription},
                         {QStringLiteral("M_LEVEL"), header.level},
                         {QStringLiteral("M_ALL_STORE"), QStringLiteral("T")},
                         {QStringLiteral("M_STATUS"), header.status},
                         {QStringLiteral("M_UPDATE"), now}};
    // The period columns follow the fixed ones; M_ALL_STORE is always T.
    columns += header.periods;
    return sql.insert(QStringLiteral("MAS_PROMOTION"), columns);
}

// The lines' offers and what follows from them: a multi-buy discount of 1.00, the free item of
// each buy-two line (the item itself), and two price breaks.
bool addExtras(SqlRunner &sql, const PromotionHeader &header, const QDateTime &now) {
    // Every group line of the promotion gets 1.00 off: M_DISCPRICE is its price less one and
    // M_DISCPCT that one as a percentage of the price, so a 4.00 line gets 25.00, and a zero price
    // gives 0 rather than dividing by zero. The NUMERIC cast lets PostgreSQL's two-argument ROUND
    // take the value.
    if (header.type == PromotionType::kMultiBuy)
        return sql.run(QStringLiteral("UPDATE MAS_PROMOTION_GROUP SET M_PROMDISCAMT = 1, "
                                      "M_DISCPRICE = M_PRICE - 1, M_DISCPCT = CASE WHEN M_PRICE "
                                      "> 0 THEN ROUND(CAST(100 / M_PRICE AS NUMERIC), 2) ELSE 0 "
                                      "END WHERE M_PROMTYPE = ? AND M_CODE = ?"),
                       {header.type, header.code});
    // Each group line needs two bought, then is copied into MAS_PROMOTION_ITEM with quantity 1 and
    // the same codes and price, so the free item is the line's own item; sql.now() supplies the
    // update time as SQL text.
    if (header.type == PromotionType::kBuyXFreeY)
        return sql.run(QStringLiteral("UPDATE MAS_PROMOTION_GROUP SET M_QTY = 2 WHERE "
                                      "M_PROMTYPE = ? AND M_CODE = ?"),
                       {header.type, header.code}) &&
               sql.run(QStringLiteral(
                           "INSERT INTO MAS_PROMOTION_ITEM (M_PROMTYPE, M_CODE, M_SEQ, M_DESC, "
                           "M_ODESC, M_PLUCODE, M_LINKCODE, M_PLULINKID, M_LEVEL, M_QTY, "
                           "M_PRICE, M_BARCODE, M_UPDATE) SELECT M_PROMTYPE, M_CODE, M_SEQ, "
                           "M_DESC, M_ODESC, M_PLUCODE, M_LINKCODE, M_PLULINKID, M_LEVEL, 1, "
                           "M_PRICE, M_BARCODE, ") +
                           sql.now() +
                           QStringLiteral(" FROM MAS_PROMOTION_GROUP WHERE M_PROMTYPE = ? AND "
                                          "M_CODE = ?"),
                       {header.type, header.code});
    // Two price breaks at the promotion's level: 3 for 10.00 and 6 for 18.00.
    if (header.type == PromotionType::kQuantityPricing)
        return sql.insert(QStringLiteral("MAS_PROMOTION_QTY_PRICE"),
                          {{QStringLiteral("M_CODE"), header.code},
                           {QStringLiteral("M_LEVEL"), header.level},
                           {QStringLiteral("M_QTY"), 3},
                           {QStringLiteral("M_PRICE"), 10.0},
                           {QStringLiteral("M_PRICE2"), 0},
                           {QStringLiteral("M_UPDATE"), now}}) &&
               sql.insert(QStringLiteral("MAS_PROMOTION_QTY_PRICE"),
                          {{QStringLiteral("M_CODE"), header.code},
                           {QStringLiteral("M_LEVEL"), header.level},
                           {QStringLiteral("M_QTY"), 6},
                           {QStringLiteral("M_PRICE"), 18.0},
                           {QStringLiteral("M_PRICE2"), 0},
                           {QStringLiteral("M_UPDATE"), now}});
    return true;
}

} // namespace

bool DemoPromotions::install(const DatabaseConnection &connection, QString *errorText) {
    ScriptedMessages messages;
    SqlRunner sql(connection.database(), messages);
    const auto fail = [&] {
        *errorText = messages.texts().join(u'\n');
        return false;
    };
    // Both counts are read before anything is written; a failed read returns the collected
    // messages as the error.
    const SqlRow held = sql.firstRow(QStringLiteral("SELECT COUNT(*) FROM MAS_PROMOTION"));
    const SqlRow items = sql.firstRow(QStringLiteral("SELECT COUNT(*) FROM MAS_STOCK"));
    if (!held.ok || !items.ok)
        return fail();
    // Existing promotions or fewer than kItemsNeeded items skip the whole set and still count as
    // success.
    if (held.value(0).toLongLong() > 0 || items.value(0).toLongLong() < kItemsNeeded)
        return true;
    // The time every row is stamped with; its date sets the promotion periods.
    const QDateTime now = sql.currentTime();
    if (!now.isValid())
        return fail();
    NullProgress progress;
    for (const DemoPromotion &demo : kPromotions) {
        const PromotionHeader header = headerOf(demo, now.date());
        {
            // The header is committed before the range insert, so it is in the table when
            // PromotionRangeInsert runs.
            Transaction transaction(connection.database());
            if (!insertHeader(sql, header, now) || !transaction.commit())
                return fail();
        }
        PromotionRange range;
        range.pluCode =
            PromotionRange::Bounds{QLatin1String(demo.firstPlu), QLatin1String(demo.lastPlu)};
        const auto outcome = PromotionRangeInsert(connection.database(), messages, header)
                                 .run(range, false, 0, progress);
        // Any message, even from a run that completed, counts as a failure.
        if (!outcome.completed || !messages.texts().isEmpty())
            return fail();
        // The extras change the group lines the range insert just wrote, so they must come after
        // it.
        Transaction transaction(connection.database());
        if (!addExtras(sql, header, now) || !transaction.commit())
            return fail();
    }
    return true;
}
