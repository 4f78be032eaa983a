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
    // Stamps the items (PLU link ids) and their price rows at the level.
    bool take(const PromotionHeader &promotion, const QStringList &linkIds, const Take &how);
    // A PW line's offers and the header's periods in the item's price row at the level, when
    // this promotion holds that row.
    bool writeOffers(const PromotionHeader &promotion, const QString &linkId,
                     const LineOffers &offers);
    // Every item the promotion holds, and their price rows at any level with the four period
    // switches off.
    bool releasePromotion(const QString &type, const QString &code);
    // One item of a line, and its price row at the line's level with the switches off.
    bool releaseItem(const QString &type, const QString &code, const QString &linkId,
                     const QString &level);
    // Every item the promotion holds, and their price rows at the level (Clear All).
    bool releaseAtLevel(const QString &type, const QString &code, const QString &level);

    // "?, ?, ?" for that many values.
    static QString placeholders(qsizetype count);
    // The statement run last, for a failure that names it.
    QString lastStatement() const { return m_lastStatement; }

private:
    bool releaseItems(const QString &type, const QString &code, const QString &linkId);
    bool run(const QString &statement, const QVariantList &values);

    SqlRunner &m_sql;
    QString m_lastStatement;
};
