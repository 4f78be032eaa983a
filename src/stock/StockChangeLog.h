#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class SqlRunner;
struct NumberPictures;

// The three memos of an item's row in MAS_STOCK_LOG.
enum class StockLogMemo { Cost, Price, OfferPrice };

// The cost and price change log: one MAS_STOCK_LOG row per item, whose memos are fixed-width
// tables of date, user, old and new value and source. Lines are queued while a post is checked
// and written only once that post has succeeded, so a refused or failed post leaves no line.
class StockChangeLog {
public:
    static const QString kSource; // "Stock Maintenance"

    static QString costHeader();
    // The header of both the price and the offer-price memo.
    static QString priceHeader();
    static QString costLine(const QDateTime &when, const QString &user, double oldCost,
                            double newCost, const QString &source, const NumberPictures &pictures);
    static QString priceLine(const QDateTime &when, const QString &user, const QString &level,
                             double qty, double ofQty, double oldPrice, double newPrice,
                             const QString &source, const NumberPictures &pictures);

    explicit StockChangeLog(SqlRunner &history) : m_history(history) {}

    void queue(const QString &linkId, StockLogMemo memo, const QString &line);
    void discardQueued() { m_queued.clear(); }
    // Appends every queued line; false when one could not be written (the user was told).
    bool writeQueued();
    // Appends one line to the item's memo, creating the item's row when it has none.
    bool append(const QString &linkId, StockLogMemo memo, const QString &line);

private:
    struct Entry {
        QString linkId;
        StockLogMemo memo;
        QString line;
    };

    SqlRunner &m_history;
    QList<Entry> m_queued;
};
