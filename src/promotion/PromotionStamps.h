#pragma once

#include "stock/prices/PriceRow.h"

#include <QDateTime>
#include <QStringList>

class SqlRunner;
struct PromotionHeader;

// The two offers of a promotion line.
struct LineOffers {
    PriceOffer first;
    PriceOffer second;
};

// The ownership stamps: an item a promotion holds carries the promotion's type, code and
// description, and so do its price rows at the promotion's level. Every statement names the
// promotion it stamps or releases, so an item another promotion holds is never touched.
class PromotionStamps {
public:
    explicit PromotionStamps(SqlRunner &sql) : m_sql(sql) {}

    struct Take {
        QDateTime itemChanged; // valid: the item's M_UPDATE as well
        bool periods = false;  // the price rows take the header's two periods as well
    };
    // Stamps the items (PLU link ids) and their price rows at the level. The item itself is
    // stamped only where no other promotion holding it has its stamp. Price rows that take the
    // periods keep no offer nobody gave at 0.00: such an offer is the row's price.
    bool take(const PromotionHeader &promotion, const QStringList &linkIds, const Take &how);
    // The item-level stamp for every line of the promotion that holds its item, where it names
    // no other promotion still holding the item (Re-Check All).
    bool retakeHeldItems(const PromotionHeader &promotion);
    // The header's periods in the price rows at its level that it holds (a PW header's save).
    bool copyPeriods(const PromotionHeader &promotion);
    // A PW line's offers and the header's periods in the item's price row at the level, when
    // this promotion holds that row.
    bool writeOffers(const PromotionHeader &promotion, const QString &linkId,
                     const LineOffers &offers);
    // The releases of a whole promotion find its items by its lines: call them before the
    // lines go.
    // Every item the promotion holds, and their price rows at any level with the four period
    // switches off.
    bool releasePromotion(const QString &type, const QString &code);
    // One item of a line, and its price row at the line's level with the switches off.
    bool releaseItem(const QString &type, const QString &code, const QString &linkId,
                     const QString &level);
    // Every item the promotion holds, and their price rows at the level (Clear All); the rows
    // keep their periods.
    bool releaseAtLevel(const QString &type, const QString &code, const QString &level);

    // "?, ?, ?" for that many values.
    static QString placeholders(qsizetype count);
    // The statement run last, for a failure that names it.
    QString lastStatement() const { return m_lastStatement; }

private:
    bool releaseItems(const QString &type, const QString &code, const QString &linkId);
    bool run(const QString &statement, const QVariantList &values);

    static const QString kHeldItems;

    SqlRunner &m_sql;
    QString m_lastStatement;
};
